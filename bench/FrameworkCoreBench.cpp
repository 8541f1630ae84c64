/*
 * Times four operations that game code repeats often: two service lookups, a read of the stored
 * level and a state change sent to listeners. Each benchmark does its setup, and for the lookups a
 * first call, before the timed loop, so the loop sees only the repeated cost. The container is
 * process-wide and outlives each benchmark, while the runtimes and scenes are local to theirs.
 */
#include "engine/scene/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// What a behaviour does on creation: fetch a process-wide service.
void BM_ContainerGetSingle(benchmark::State& state) {
    Brindle::ServiceContainer& container = Brindle::ServiceContainer::Instance();
    container.GetSingle<Brindle::LevelService>();
    for (auto _ : state) benchmark::DoNotOptimize(&container.GetSingle<Brindle::LevelService>());
}
BENCHMARK(BM_ContainerGetSingle);

// The cached scene lookup that listeners and actions make on every call.
void BM_ContainerGetFromSceneCached(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    engine::Scene& scene = runtime.LoadEmptyScene("Bench");
    // The 200 fillers come before the wanted object, so a lookup that walked the scene in creation
    // order would have to pass all of them.
    for (int i = 0; i < 200; ++i) scene.CreateObject("filler " + std::to_string(i));
    scene.CreateObject("GameState").AddComponent<Brindle::GameStateManager>();
    Brindle::ServiceContainer& container = Brindle::ServiceContainer::Instance();
    // This first lookup is left untimed, so that the loop measures repeats only.
    container.GetFromScene<Brindle::GameStateManager>();
    for (auto _ : state) benchmark::DoNotOptimize(container.GetFromScene<Brindle::GameStateManager>());
}
BENCHMARK(BM_ContainerGetFromSceneCached);

// Reading the stored level goes to the database every time.
void BM_LevelServiceCurrentLevel(benchmark::State& state) {
    // The name must be a writable string, because mkdtemp replaces the six X characters in place;
    // afterwards pattern holds the real folder name used below.
    std::string pattern = (fs::temp_directory_path() / "puffgrove-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The store is opened before the level is written, inside a folder of this run's own, so no
    // existing progress is touched.
    engine::KeyValueStore::Open(fs::path(pattern) / "progress.db");
    Brindle::LevelService levels;
    levels.SetCurrentLevel(12);
    for (auto _ : state) benchmark::DoNotOptimize(levels.CurrentLevel());
    fs::remove_all(pattern);
}
BENCHMARK(BM_LevelServiceCurrentLevel);

// A state change heard by the number of listeners a level scene has (about a dozen).
void BM_GameStateChange(benchmark::State& state) {
    struct Listener : engine::Behaviour {
        int heard = 0;
        void Heard(Brindle::GameState) { ++heard; }
    };
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    engine::Scene& scene = runtime.LoadEmptyScene("Bench");
    auto& manager = scene.CreateObject("GameState").AddComponent<Brindle::GameStateManager>();
    for (int i = 0; i < 12; ++i) {
        auto& l = scene.CreateObject("listener").AddComponent<Listener>();
        manager.onChangeGameState.AddListener(&l, &Listener::Heard);
    }
    bool flip = false;
    for (auto _ : state) {
        // Alternating PLAYING and READY means that no pass asks for the state the previous pass
        // has just set.
        manager.SetState(flip ? Brindle::GameState::READY : Brindle::GameState::PLAYING);
        flip = !flip;
    }
}
BENCHMARK(BM_GameStateChange);

}  // namespace
