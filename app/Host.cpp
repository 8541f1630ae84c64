#include "app/Host.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/Autopilot.h"
#include "app/LevelProof.h"
#include "app/ThrowawayStore.h"
#include "engine/EngineComponents.h"
#include "engine/EngineHost.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/FrameworkComponents.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "game/GameComponents.h"
#include "game/levels/ContentCheck.h"

namespace app {

namespace {

const char* StateName(Brindle::GameState s) {
    switch (s) {
        case Brindle::GameState::LOADING: return "LOADING";
        case Brindle::GameState::READY: return "READY";
        case Brindle::GameState::PLAYING: return "PLAYING";
        case Brindle::GameState::WIN: return "WIN";
        case Brindle::GameState::GAME_OVER: return "GAME_OVER";
        case Brindle::GameState::PAUSED: return "PAUSED";
    }
    return "?";
}

// Prints every game-state change of every scene that loads, with the stored level.
class StatePrinter {
public:
    StatePrinter() { engine::Runtime::sceneLoaded.Add(this, &StatePrinter::OnSceneLoaded); }
    ~StatePrinter() { engine::Runtime::sceneLoaded.Remove(this, &StatePrinter::OnSceneLoaded); }

private:
    void OnSceneLoaded(engine::Scene& scene) {
        auto* manager = scene.FindObjectOfType<Brindle::GameStateManager>();
        if (!manager) return;
        // The manager's event lives and dies with its scene, and this listener with it.
        manager->onChangeGameState.AddListener([](Brindle::GameState s) {
            int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
            std::cout << "level " << level << ": " << StateName(s) << std::endl;
        });
    }
};

// Where this run's progress went, for the end of a headless summary.
std::string ProgressPlace() {
    if (ThrowawayStore::InUse()) return "thrown away with the throwaway store (--data-dir DIR keeps it)";
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    if (!store.IsPersistent()) return "kept in memory only; nothing was saved";
    return "saved in " + store.Path().string();
}

}  // namespace

int Run(const Options& given) {
    Options options = given;
    bool screenshot = !options.screenshot.empty();
    if (options.check) options.headless = true;
    std::string unreachable;
    if (!options.headless && !screenshot && !engine::Window::DisplayAvailable(&unreachable)) {
        if (!unreachable.empty())
            std::cerr << "puffgrove: no display answers at " << unreachable << ", so a window cannot be shown\n";
        std::cout << "No display: running the autopilot headless." << std::endl;
        options.headless = true;
        options.autopilot = true;
    }
    if (options.headless && screenshot) {
        std::cerr << "puffgrove: --screenshot renders offscreen; it cannot be combined with --headless\n";
        return 2;
    }
    // Nobody's progress is made by a run that plays by itself: unless told where, it goes nowhere.
    bool playsItself = options.autopilot || !options.forceResult.empty();
    const char* dataDirVariable = std::getenv("PUFFGROVE_DATA_DIR");
    bool toldWhere = !options.dataDir.empty() || (dataDirVariable && *dataDirVariable);
    if (options.headless && playsItself && !toldWhere) {
        std::string error;
        if (!ThrowawayStore::Use(error)) {
            std::cerr << "puffgrove: no throwaway store for the headless run (" << error << "); give --data-dir DIR\n";
            return 1;
        }
        std::cout << "Progress goes to a throwaway store, not your own (--data-dir DIR keeps it)." << std::endl;
    }

    auto& registry = engine::ComponentRegistry::Instance();
    engine::RegisterEngineComponents(registry);
    Brindle::RegisterFrameworkComponents(registry);
    Brindle::Puffgrove::RegisterGameComponents(registry);

    engine::EngineHostOptions ho;
    ho.headless = options.headless;
    ho.offscreen = screenshot;
    ho.width = options.width;
    ho.height = options.height;
    std::unique_ptr<engine::EngineHost> host;
    try {
        host = std::make_unique<engine::EngineHost>(ho);
    } catch (const std::runtime_error& e) {
        std::cerr << "puffgrove: " << e.what() << "\n";
        return 1;
    }
    engine::Runtime& runtime = host->GetRuntime();
    runtime.SetSceneSource(engine::SceneFile::LoadScene);

    if (options.check) return Brindle::Puffgrove::CheckContent(runtime, std::cout) == 0 ? 0 : 1;
    if (options.proveGenerated >= 0) {
        if (!options.headless) {
            std::cerr << "puffgrove: --prove-levels runs with --headless\n";
            return 2;
        }
        return ProveLevels(runtime, options, std::cout);
    }

    std::unique_ptr<StatePrinter> printer;
    if (options.headless) printer = std::make_unique<StatePrinter>();
    runtime.LoadScene(options.scene);

    // Headless, the autopilot plays a handful of levels and stops, unless told how many.
    if (options.autopilot && options.headless && options.levels < 0 && options.frames < 0) options.levels = 5;
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot || !options.forceResult.empty()) autopilot = std::make_unique<Autopilot>(runtime, options);

    // Headless and screenshot runs step a fixed 1/60 s, so they play the same every time.
    bool fixedStep = options.headless || screenshot;
    int frames = options.frames;
    if (frames < 0 && screenshot) frames = 60;
    if (frames < 0 && options.headless && options.levels < 0 && !options.autopilot) frames = 600;
    // A level the autopilot cannot finish is retried; this bounds a headless run all the same.
    if (frames < 0 && options.headless && options.levels > 0) frames = options.levels * 3 * 120 * 60;
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if (engine::Input::QuitRequested()) break;
        if (autopilot) autopilot->BeforeFrame();
        if (fixedStep) runtime.Frame(1.0 / 60.0);
        else runtime.Frame();
        if (autopilot && autopilot->Done()) break;
    }

    if (autopilot && options.headless) {
        int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
        std::cout << "autopilot: " << autopilot->Wins() << " won, " << autopilot->Losses() << " lost; next level " << level
                  << std::endl;
        std::cout << "progress: " << ProgressPlace() << std::endl;
    }
    if (screenshot) {
        std::string error;
        if (!host->Render().WriteScreenshot(options.screenshot, error)) {
            std::cerr << "puffgrove: " << error << "\n";
            return 1;
        }
        std::cout << "wrote " << options.screenshot << std::endl;
    }
    return 0;
}

}  // namespace app
