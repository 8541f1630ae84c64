#include "app/LevelProof.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/LevelRecipeBase.h"
#include "framework/levels/LevelService.h"
#include "game/levels/GeneratedLevelRecipe.h"
#include "game/levels/LevelProgressionService.h"
#include "game/people/LevelResultController.h"

namespace app {

namespace {

// Long enough for the win window, the claim and the reload that follows it.
constexpr int kProofSettleFrames = 20 * 60;

struct Row {
    int level = 0;
    std::string map;
    int tries = 0;
    int stars = 0;
    double seconds = 0;
    bool won = false;
};

// The levels to prove: every hand-made one (below the first generated level, or up to the
// highest recipe) and the first `generated` after them.
std::vector<int> LevelsToProve(int generated, int only) {
    if (only > 0) return {only};
    auto* recipes = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>()
                        .GetLevelsRecipes<Brindle::LevelRecipeBase>();
    int handMadeEnd = 0, firstGenerated = 0;
    if (recipes)
        for (const Brindle::LevelRecipeBase* r : *recipes) {
            if (dynamic_cast<const Brindle::Puffgrove::GeneratedLevelRecipe*>(r))
                firstGenerated = firstGenerated ? std::min(firstGenerated, r->MinLevel()) : r->MinLevel();
            else
                handMadeEnd = std::max(handMadeEnd, r->MinLevel());
        }
    int last = firstGenerated ? firstGenerated - 1 : handMadeEnd;
    std::vector<int> levels;
    for (int l = 1; l <= last; ++l) levels.push_back(l);
    if (firstGenerated)
        for (int l = 0; l < generated; ++l) levels.push_back(firstGenerated + l);
    return levels;
}

Row Prove(engine::Runtime& runtime, const Options& options, int level) {
    Row row;
    row.level = level;
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetInt("LEVEL", level);
    Brindle::ServiceContainer::Instance().GetSingle<Brindle::Puffgrove::LevelProgressionService>().SetLevelPlays(0);

    Options play = options;
    play.levels = kProofTries;
    play.forceResult.clear();
    Autopilot autopilot(runtime, play);
    runtime.LoadScene(options.scene);

    int frames = 0;
    Brindle::Puffgrove::LevelResultController* listened = nullptr;
    int lastTries = 0;
    while (frames < kProofTries * kProofFramesPerTry && !autopilot.Done()) {
        autopilot.BeforeFrame();
        runtime.Frame(1.0 / 60.0);
        ++frames;
        engine::Scene& scene = runtime.ActiveScene();
        // The stars the level itself awards, heard from its result controller's own events.
        auto* result = scene.FindObjectOfType<Brindle::Puffgrove::LevelResultController>();
        if (result && result != listened) {
            listened = result;
            result->oneStar.AddListener([&row] { row.stars = 1; });
            result->twoStars.AddListener([&row] { row.stars = 2; });
            result->threeStars.AddListener([&row] { row.stars = 3; });
            if (auto* creator = scene.FindObjectOfType<Brindle::LevelCreator>(); creator && creator->Level())
                row.map = creator->Level()->LevelGameObject()->Name();
        }
        if (autopilot.Wins() > 0) {
            // The win plays out (claim, stored level, reload) before the next proof starts, so
            // nothing it left pending lands in the next level.
            for (int settle = 0; settle < kProofSettleFrames; ++settle) {
                autopilot.BeforeFrame();
                runtime.Frame(1.0 / 60.0);
                auto* manager = runtime.ActiveScene().FindObjectOfType<Brindle::GameStateManager>();
                if (manager && manager->GameState() == Brindle::GameState::READY) break;
            }
            break;
        }
        if (autopilot.Tries() != lastTries) {
            lastTries = autopilot.Tries();
            row.stars = 0;
        }
    }
    row.won = autopilot.Wins() > 0;
    // A play still under way when the frames ran out counts as a try too.
    row.tries = autopilot.Tries() + (row.won || autopilot.Done() ? 0 : 1);
    row.seconds = frames / 60.0;
    if (!row.won) row.stars = 0;
    return row;
}

}  // namespace

int ProveLevels(engine::Runtime& runtime, const Options& options, std::ostream& out) {
    // A throwaway store: the proof never touches the player's progress.
    engine::KeyValueStore::Open("");
    out << "level  map                 tries  stars  seconds  result" << std::endl;
    bool all = true;
    for (int level : LevelsToProve(options.proveGenerated, options.onlyLevel)) {
        Row row = Prove(runtime, options, level);
        char line[160];
        std::snprintf(line, sizeof line, "%5d  %-18s  %5d  %5d  %7.1f  %s", row.level, row.map.c_str(), row.tries,
                      row.stars, row.seconds, row.won ? "won" : "NOT WON");
        out << line << std::endl;
        all = all && row.won;
    }
    out << (all ? "every level proved was won" : "some level was not won") << std::endl;
    return all ? 0 : 1;
}

}  // namespace app
