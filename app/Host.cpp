#include "app/Host.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/Autopilot.h"
#include "app/Gallery.h"
#include "app/ThrowawayStore.h"
#include "engine/EngineComponents.h"
#include "engine/EngineHost.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "framework/FrameworkComponents.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "game/GameComponents.h"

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

// Prints every game-state change of every scene that loads, with the stored level, and tells
// how long the game has been stuck in LOADING (a level that could not be built).
class StatePrinter {
public:
    StatePrinter() { engine::Runtime::sceneLoaded.Add(this, &StatePrinter::OnSceneLoaded); }
    ~StatePrinter() { engine::Runtime::sceneLoaded.Remove(this, &StatePrinter::OnSceneLoaded); }

    // Frames since the scene loaded while it is still LOADING; 0 once it has left it.
    int64_t FramesInLoading() const { return loading ? engine::Time::FrameCount() - loadedAt : 0; }

private:
    void OnSceneLoaded(engine::Scene& scene) {
        auto* manager = scene.FindObjectOfType<Brindle::GameStateManager>();
        loading = manager != nullptr;
        loadedAt = engine::Time::FrameCount();
        if (!manager) return;
        // The manager's event lives and dies with its scene, and this listener with it.
        manager->onChangeGameState.AddListener([this](Brindle::GameState s) {
            loading = s == Brindle::GameState::LOADING;
            int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
            std::cout << "level " << level << ": " << StateName(s) << std::endl;
        });
    }

    bool loading = false;
    int64_t loadedAt = 0;
};

// A level that has not reached READY by then never will: its errors are on stderr already.
constexpr int64_t kStuckLoadingFrames = 300;

// Where this run's progress went, for the end of a headless summary.
std::string ProgressPlace() {
    if (ThrowawayStore::InUse()) return "thrown away with the throwaway store (--data-dir DIR keeps it)";
    const engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    if (!store.IsPersistent()) return "kept in memory only; nothing was saved";
    if (!store.SavesProgress()) return "not all saved: a write to " + store.Path().string() + " failed";
    return "saved in " + store.Path().string();
}

}  // namespace

int Run(const Options& given) {
    Options options = given;
    bool gallery = !options.gallery.empty();
    bool screenshot = !options.screenshot.empty() || gallery;
    std::string unreachable;
    if (!options.headless && !screenshot && !engine::Window::DisplayAvailable(&unreachable)) {
        if (!unreachable.empty())
            std::cerr << "puffgrove: no display answers at " << unreachable << ", so a window cannot be shown\n";
        std::cout << "No display: running the autopilot headless." << std::endl;
        options.headless = true;
        options.autopilot = true;
    }
    if (options.headless && screenshot) {
        std::cerr << "puffgrove: --screenshot and --gallery render offscreen; they cannot be combined with --headless\n";
        return 2;
    }
    // Nobody's progress is made by a run that plays by itself (the gallery plays every level):
    // unless told where, it goes nowhere.
    bool playsItself = options.autopilot || !options.forceResult.empty();
    const char* dataDirVariable = std::getenv("PUFFGROVE_DATA_DIR");
    bool toldWhere = !options.dataDir.empty() || (dataDirVariable && *dataDirVariable);
    if (((options.headless && playsItself) || gallery) && !toldWhere) {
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

    std::unique_ptr<StatePrinter> printer;
    if (options.headless || gallery) printer = std::make_unique<StatePrinter>();
    if (gallery) return RunGallery(*host, options);
    runtime.LoadScene(options.scene);

    // Headless, the autopilot plays a handful of levels and stops, unless told how many.
    if (options.autopilot && options.headless && options.levels < 0 && options.frames < 0) options.levels = 5;
    std::unique_ptr<Autopilot> autopilot;
    if (options.autopilot || !options.forceResult.empty()) autopilot = std::make_unique<Autopilot>(runtime, options);

    // Headless and screenshot runs step a fixed 1/60 s, so they play the same every time.
    bool fixedStep = options.headless || screenshot;
    long long frames = options.frames;
    if (frames < 0 && screenshot) frames = 60;
    if (frames < 0 && options.headless && options.levels < 0 && !options.autopilot) frames = 600;
    // A level the autopilot cannot finish is retried; this bounds a headless run all the same.
    if (frames < 0 && options.headless && options.levels > 0) frames = options.levels * 3LL * 120 * 60;
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        if (engine::Input::QuitRequested()) break;
        if (autopilot) autopilot->BeforeFrame();
        if (fixedStep) runtime.Frame(1.0 / 60.0);
        else runtime.Frame();
        if (autopilot && autopilot->Done()) break;
        if (printer && printer->FramesInLoading() > kStuckLoadingFrames) {
            int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
            std::cerr << "puffgrove: level " << level << " never left LOADING (see the errors above)\n";
            return 1;
        }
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
