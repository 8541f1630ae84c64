// The real Game scene drawn offscreen at the window's 540 x 960 with the GL ES device: one level
// of every shipped recipe (each template of a recipe that has several), started through its own
// start control and played for two seconds, then
//   BM_RenderGameLevel/<map>   the drawing alone (the render step: 3D scene and interface), and
//   BM_GameFrame/<map>         the whole frame (input, simulation, drawing) of the busiest map.
// Each iteration waits for the GPU (glFinish), so the time is what the rasteriser needs too.
// Run with LP_NUM_THREADS=1 for llvmpipe's one-thread figure. Multisampling is chosen as a window
// chooses it (none on a software rasteriser); PUFFGROVE_BENCH_MSAA=N asks for N samples instead.
//
// With PUFFGROVE_BENCH_FRAMES=DIR each map's measured frame is also written to DIR/<map>.png, to
// compare pictures before and after a change.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/EngineComponents.h"
#include "engine/EngineHost.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/render/GlDevice.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkComponents.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelRecipeBase.h"
#include "framework/services/ColorThemeManager.h"
#include "game/GameComponents.h"
#include "game/levels/FartLevelRecipe.h"
#include "game/levels/LevelProgressionService.h"
#include "game/player/CharacterSkinData.h"
#include "support/GameHost.h"

namespace {

// One map of one recipe: the level number that picks the recipe and which of its templates.
struct ShippedMap {
    std::string name;  // the template's file name, "Park"
    int level = 0;
    size_t prefab = 0;
};

// Read from the recipe files themselves so that maps added to content are measured too.
std::vector<ShippedMap> ShippedMaps() {
    std::vector<ShippedMap> maps;
    const std::filesystem::path folder = std::filesystem::path(PUFFGROVE_SOURCE_DIR) / "content/resources/Levels";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
        if (!recipe.is_object() || !recipe.contains("levelPrefabs") || !recipe.contains("minLevel")) continue;
        const auto& prefabs = recipe["levelPrefabs"];
        for (size_t i = 0; i < prefabs.size(); ++i) {
            const std::string path = prefabs[i].get<std::string>();
            maps.push_back({path.substr(path.find_last_of('/') + 1), recipe["minLevel"].get<int>(), i});
        }
    }
    return maps;
}

// The game as the executable runs it for a screenshot: the engine host with an offscreen GL
// window on a manual clock, progress in a fresh folder. One per process (the window and the
// engine's systems are process-wide).
class GameRig {
public:
    static GameRig& Instance() {
        static GameRig rig;
        return rig;
    }

    engine::Runtime& Runtime() { return game_.Runtime(); }
    engine::RenderSystem& Render() { return game_.Host().Render(); }
    engine::GlDevice& Device() { return static_cast<engine::GlDevice&>(Render().Device()); }

    // Loads the Game scene on `map` and plays it for two seconds from its start control.
    void Play(const ShippedMap& map) {
        PinTemplate(map);
        // The same meadow tint and template every time, so pictures can be compared run to run.
        Brindle::ColorThemeManager::Random().seed(1);
        Brindle::LevelRecipeBase::Random().seed(1);
        game_.LoadGameAt(map.level);
        if (game_.Tap("/Canvas/ReadyWindow/PickPanel/Skins/Classic") || game_.Tap("/Canvas/ReadyWindow/TapToStart")) {
            Runtime().RunFrames(120, 1.0 / 60.0);
            return;
        }
        throw std::runtime_error(map.name + ": no start control under /Canvas/ReadyWindow");
    }

    void WriteFrame(const std::string& name) {
        const char* dir = std::getenv("PUFFGROVE_BENCH_FRAMES");
        if (!dir) return;
        std::string error;
        if (!Render().WriteScreenshot(std::string(dir) + "/" + name + ".png", error)) throw std::runtime_error(error);
    }

private:
    GameRig() : game_("render-bench", Options()) {}

    static engine::EngineHostOptions Options() {
        engine::EngineHostOptions options;
        options.offscreen = true;
        if (const char* samples = std::getenv("PUFFGROVE_BENCH_MSAA")) options.msaaSamples = std::atoi(samples);
        return options;
    }

    // A recipe with several templates picks one at random; the bench narrows it to the one asked.
    void PinTemplate(const ShippedMap& map) {
        using Brindle::Puffgrove::FartLevelRecipe;
        for (FartLevelRecipe* recipe : engine::Resources::LoadAll<FartLevelRecipe>("Levels")) {
            if (recipe->minLevel != map.level) continue;
            auto& all = allPrefabs_[recipe];
            if (all.empty()) all = recipe->levelPrefabs;
            recipe->levelPrefabs = {all.at(map.prefab)};
        }
    }

    support::GameHost game_;
    std::map<Brindle::Puffgrove::FartLevelRecipe*, std::vector<engine::Prefab*>> allPrefabs_;
};

void Label(benchmark::State& state, GameRig& rig) {
    state.counters["drawCalls"] = rig.Device().DrawCallsLastFrame();
    state.counters["triangles"] = rig.Device().TrianglesLastFrame();
    state.counters["samples"] = rig.Device().Samples();
    state.SetLabel(std::to_string(rig.Device().ScreenWidth()) + "x" + std::to_string(rig.Device().ScreenHeight()));
}

void BM_RenderGameLevel(benchmark::State& state, const ShippedMap& map) {
    GameRig& rig = GameRig::Instance();
    try {
        rig.Play(map);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::Scene& scene = rig.Runtime().ActiveScene();
    for (auto _ : state) {
        rig.Render().Render(scene);
        rig.Device().Finish();
    }
    Label(state, rig);
    rig.WriteFrame(map.name);
}

// The busiest map is the one with the most live components once played.
void BM_GameFrameBusiest(benchmark::State& state, const std::vector<ShippedMap>& maps) {
    GameRig& rig = GameRig::Instance();
    const ShippedMap* busiest = nullptr;
    size_t most = 0;
    try {
        for (const ShippedMap& map : maps) {
            rig.Play(map);
            if (rig.Runtime().ActiveScene().LiveCount() > most) {
                most = rig.Runtime().ActiveScene().LiveCount();
                busiest = &map;
            }
        }
        if (!busiest) throw std::runtime_error("no shipped map was found");
        rig.Play(*busiest);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        rig.Runtime().Frame(1.0 / 60.0);
        rig.Device().Finish();
    }
    Label(state, rig);
    state.SetLabel(busiest->name + " " + std::to_string(most) + " components");
}

bool registered = [] {
    static const std::vector<ShippedMap> maps = ShippedMaps();
    for (const ShippedMap& map : maps)
        benchmark::RegisterBenchmark(("BM_RenderGameLevel/" + map.name).c_str(), BM_RenderGameLevel, map)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GameFrameBusiest", BM_GameFrameBusiest, maps)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
