// The level creator over recipe files of a content folder of the test's own.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/scene/Scene.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/LevelRecipeBase.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

// Notes every level-created event it receives, with the state at that moment.
class LevelWatcher : public engine::Behaviour {
public:
    // The state and the call count are taken inside the handler. Once the frame has returned, the
    // state is READY and the moment of the announcement can no longer be checked.
    struct Seen {
        LevelCreator* sender;
        ILevel* level;
        GameState state;
        int sdkCalls;
    };
    std::vector<Seen> seen;
    std::vector<std::string>* gaCalls = nullptr;
    // The event is static and outlives the scene, so the handler is removed under the same key
    // when the watcher is destroyed. Otherwise the next announcement would call a dead object.
    void OnCreate() override { LevelCreator::OnLevelCreated.Add(this, &LevelWatcher::Handle); }
    void OnDestroy() override { LevelCreator::OnLevelCreated.Remove(this, &LevelWatcher::Handle); }
    void Handle(LevelCreator* sender, ILevel* level) {
        auto* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
        seen.push_back({sender, level, manager->GameState(), static_cast<int>(engine::SdkRecorder::Instance().Count("GameAnalytics", "NewProgressionEvent"))});
    }
};

// A slice that can serve as the start: its root has a spawner that refers to the child Spawn. The
// height of 5 differs from the player's 0, which lets a test tell whose height was used.
const std::string kSlicePrefab = R"({"name": "NAME", "components": [{"type": "LevelSlice"}, {"type": "PlayerSpawner", "spawner": "Spawn"}],
  "children": [{"name": "Spawn", "position": [2, 5, 3]}]})";

class LevelCreatorTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        // Must be set before Load, so that the recipes come from this test's folder.
        engine::ContentPaths::SetRoot((folder / "content").string());
        for (const char* name : {"First", "Second", "Third"}) {
            std::string text = kSlicePrefab;
            // The search is case-sensitive, so it passes over the key "name" and finds the four
            // capital letters of its value.
            text.replace(text.find("NAME"), 4, name);
            WriteContent("prefabs/" + std::string(name) + ".json", text);
        }
        // This one is a valid slice without a spawner: a recipe that starts with it loads, but
        // fails when the level is built.
        WriteContent("prefabs/NoSpawn.json", R"({"name": "NoSpawn", "components": [{"type": "LevelSlice"}]})");
    }
    void WriteContent(const std::string& relative, const std::string& text) {
        auto path = folder / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a scene reads it.
        std::ofstream(path) << text;
    }
    // Only the start slice varies between recipes, while the end is always Third. The name of the
    // first slice in the chain therefore tells which recipe was built.
    void WriteRecipe(const std::string& file, int minLevel, const std::string& start) {
        WriteContent("resources/Levels/" + file + ".json",
                     R"({"type": "LevelRecipe", "minLevel": )" + std::to_string(minLevel) + R"(, "startGround": "prefabs/)" +
                         start + R"(", "endGround": "prefabs/Third"})");
    }
    // A scene with a manager, a creator, a watcher and, when `withPlayer`, a player at (7, 0, -1).
    void Load(bool withPlayer = true) {
        LoadBuilt([withPlayer](engine::Scene& s) {
            s.CreateObject("GameState").AddComponent<GameStateManager>();
            s.CreateObject("Watcher").AddComponent<LevelWatcher>();
            engine::SceneObject* player = nullptr;
            if (withPlayer) {
                player = &s.CreateObject("Player");
                // Differs from the spawn point (2, 5, 3) on all three axes, so each axis shows
                // whether it was moved or kept.
                player->GetTransform().SetPosition({7, 0, -1});
            }
            s.CreateObject("Creator").AddComponent<LevelCreator>().player = player ? &player->GetTransform() : nullptr;
        });
    }
    // Looked up afresh on each call, so it also finds the creator of a reloaded scene.
    LevelCreator& Creator() { return *Find<LevelCreator>(); }
    LevelWatcher& Watcher() { return *Find<LevelWatcher>(); }
    GameState State() { return Find<GameStateManager>()->GameState(); }
    // The name of the start slice of the built chain.
    std::string BuiltStart() { return Creator().Level()->LevelGameObject()->GetTransform().GetChild(0)->Object().Name(); }
};

TEST_F(LevelCreatorTest, RecipesWithEqualMinLevelsKeepTheOrderTheyWereLoadedIn) {
    WriteRecipe("A", 1, "First");
    WriteRecipe("B", 1, "Second");
    WriteRecipe("C", 3, "Third");
    // At level 2 the recipes A and B fit with their minimum of 1, while C needs 3. The list runs
    // from the highest minimum down, so C comes first and is passed over, and A wins over B
    // because it was loaded earlier.
    Store().SetInt("LEVEL", 2);
    Load();
    std::vector<std::string> order;
    for (LevelRecipeBase* r : Creator().levelsOrdered) order.push_back(r->AssetPath());
    EXPECT_EQ(order, (std::vector<std::string>{"resources/Levels/C", "resources/Levels/A", "resources/Levels/B"}));
    // Sorting is done by the end of Load, but the level itself is built in the first frame.
    Frame();
    EXPECT_EQ(BuiltStart(), "First");
}

TEST_F(LevelCreatorTest, TheLevelIsAnnouncedOnceWhileLoadingAfterTheStartReportThenReadyFollows) {
    WriteRecipe("A", 1, "First");
    Load();
    // Nothing is announced during the load, which leaves other objects time to subscribe.
    EXPECT_TRUE(Watcher().seen.empty());
    Frame();
    ASSERT_EQ(Watcher().seen.size(), 1u);
    const LevelWatcher::Seen& seen = Watcher().seen.front();
    EXPECT_EQ(seen.sender, &Creator());
    EXPECT_EQ(seen.level, Creator().Level());
    EXPECT_EQ(seen.state, GameState::LOADING);
    EXPECT_EQ(seen.sdkCalls, 1) << "the start is reported before the announcement";
    EXPECT_EQ(State(), GameState::READY);
    // Further frames must neither build nor announce a second level.
    Frame(3);
    EXPECT_EQ(Watcher().seen.size(), 1u);
}

TEST_F(LevelCreatorTest, ThePlayerGoesToTheSpawnPointAtItsOwnHeight) {
    WriteRecipe("A", 1, "First");
    Load();
    engine::SceneObject& player = *ActiveScene().Find("/Player");
    // The player is kept inactive until it has been placed, and the frame that builds the level
    // switches it on again.
    EXPECT_FALSE(player.ActiveSelf());
    Frame();
    EXPECT_TRUE(player.ActiveSelf());
    // x and z come from the spawn point (2, 5, 3) and y from the player's own (7, 0, -1), which
    // gives (2, 0, 3).
    engine::Vec3 at = player.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(at.y, 0) << "the spawn point stands at height 5";
    EXPECT_FLOAT_EQ(at.z, 3);
}

TEST_F(LevelCreatorTest, WithoutAPlayerTheLevelIsStillBuiltAnnouncedAndReady) {
    WriteRecipe("A", 1, "First");
    Load(false);
    Frame();
    EXPECT_NE(Creator().Level(), nullptr);
    EXPECT_EQ(Watcher().seen.size(), 1u);
    EXPECT_EQ(State(), GameState::READY);
}

TEST_F(LevelCreatorTest, WithoutRecipesNothingIsBuiltReportedOrAnnounced) {
    Load();
    Frame(2);
    EXPECT_EQ(Creator().Level(), nullptr);
    EXPECT_TRUE(Watcher().seen.empty());
    EXPECT_EQ(State(), GameState::LOADING);
    EXPECT_EQ(engine::SdkRecorder::Instance().Count("GameAnalytics", "NewProgressionEvent"), 0);
}

TEST_F(LevelCreatorTest, WithoutARecipeUpToTheStoredLevelNothingHappensUntilOneFits) {
    // No level is stored yet, so the service answers 1, and a minimum of 3 is out of reach.
    WriteRecipe("C", 3, "Third");
    Load();
    Frame(2);
    EXPECT_EQ(Creator().Level(), nullptr);
    EXPECT_EQ(Creator().CurrentLevelRecipe(), nullptr);
    EXPECT_EQ(State(), GameState::LOADING);

    Store().SetInt("LEVEL", 3);
    // The reload gives the new scene's creator a fresh look at the stored level. Now 3 reaches the
    // minimum of 3 and the recipe is taken.
    runtime.RequestReload();
    Frame(2);
    EXPECT_EQ(BuiltStart(), "Third");
    EXPECT_EQ(State(), GameState::READY);
}

TEST_F(LevelCreatorTest, ABrokenRecipeIsReportedWithItsFileAndTheLevelStaysLoading) {
    WriteRecipe("A", 1, "NoSpawn");
    std::ostringstream errors;
    // Errors are caught by swapping the buffer of std::cerr. The old one has to be put back before
    // the local stream is destroyed, or std::cerr would write into freed memory.
    std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
    Load();
    Frame(2);
    std::cerr.rdbuf(old);
    // The whole output is compared, so this also proves that two frames print the error once and
    // not once per frame.
    EXPECT_EQ(errors.str(), "content/resources/Levels/A.json: startGround \"prefabs/NoSpawn\" has no PlayerSpawner on its root\n");
    EXPECT_EQ(State(), GameState::LOADING);
    EXPECT_TRUE(Watcher().seen.empty());
    EXPECT_EQ(ActiveScene().Find("/Level"), nullptr) << "nothing half built";
}

// One broken recipe is named and left out; the levels of the others still build.
TEST_F(LevelCreatorTest, ARecipeFileThatDoesNotLoadIsReportedAndLeftOut) {
    WriteRecipe("A", 1, "First");
    // A string stands where a number is expected, so this file fails while it is read, earlier
    // than a recipe whose slices are wrong.
    WriteContent("resources/Levels/B.json", R"({"type": "LevelRecipe", "minLevel": "one"})");
    std::ostringstream errors;
    std::streambuf* old = std::cerr.rdbuf(errors.rdbuf());
    Load();
    Frame(2);
    std::cerr.rdbuf(old);
    // Only the file and the start of the position are matched, which leaves the wording of the
    // message free.
    EXPECT_NE(errors.str().find("content/resources/Levels/B.json:1:"), std::string::npos) << errors.str();
    EXPECT_NE(State(), GameState::LOADING);
    EXPECT_NE(ActiveScene().Find("/Level"), nullptr) << "the good recipe's level is built";
}

}  // namespace
