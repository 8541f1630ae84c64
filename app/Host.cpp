#include "app/Host.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Autopilot.h"
#include "app/Gallery.h"
#include "app/LevelProof.h"
#include "app/ThrowawayStore.h"
#include "engine/EngineComponents.h"
#include "engine/EngineHost.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Window.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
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

// Prints every game-state change of every scene that loads, with the stored level, and tells
// how long the game has been stuck in LOADING (a level that could not be built).
class StatePrinter {
public:
    StatePrinter() { engine::Runtime::sceneLoaded.Add(this, &StatePrinter::OnSceneLoaded); }
    ~StatePrinter() { engine::Runtime::sceneLoaded.Remove(this, &StatePrinter::OnSceneLoaded); }

    // Frames since the scene loaded while it is still LOADING; 0 once it has left it.
    int64_t FramesInLoading() const { return loading_ ? engine::Time::FrameCount() - loadedAt_ : 0; }

private:
    void OnSceneLoaded(engine::Scene& scene) {
        auto* manager = scene.FindObjectOfType<Brindle::GameStateManager>();
        loading_ = manager != nullptr;
        loadedAt_ = engine::Time::FrameCount();
        if (!manager) return;
        // The manager's event lives and dies with its scene, and this listener with it.
        manager->onChangeGameState.AddListener([this](Brindle::GameState s) {
            loading_ = s == Brindle::GameState::LOADING;
            int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
            std::cout << "level " << level << ": " << StateName(s) << std::endl;
        });
    }

    bool loading_ = false;
    int64_t loadedAt_ = 0;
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

// One run of the game, frame by frame: what the desktop loop and the browser's animation frames
// both call.
class Session {
public:
    Session(const Options& options, std::unique_ptr<engine::EngineHost> host)
        : options_(options), host_(std::move(host)) {
        engine::Runtime& runtime = host_->GetRuntime();
        runtime.SetSceneSource(engine::SceneFile::LoadScene);
        printer_ = std::make_unique<StatePrinter>();
        runtime.LoadScene(options_.scene);

        // Headless, the autopilot plays a handful of levels and stops, unless told how many.
        if (options_.autopilot && options_.headless && options_.levels < 0 && options_.frames < 0) options_.levels = 5;
        if (options_.autopilot || !options_.forceResult.empty())
            autopilot_ = std::make_unique<Autopilot>(runtime, options_);

        // Headless and screenshot runs step a fixed 1/60 s, so they play the same every time.
        const bool screenshot = !options_.screenshot.empty();
        fixedStep_ = options_.headless || screenshot || options_.fixedStep;
        frames_ = options_.frames;
        if (frames_ < 0 && screenshot) frames_ = 60;
        if (frames_ < 0 && options_.headless && options_.levels < 0 && !options_.autopilot) frames_ = 600;
        // A level the autopilot cannot finish is retried; this bounds a headless run all the same.
        if (frames_ < 0 && options_.headless && options_.levels > 0) frames_ = options_.levels * 3LL * 120 * 60;
    }

    // One frame; false once the run is over.
    bool Frame() {
        if ((frames_ >= 0 && frame_ >= frames_) || engine::Input::QuitRequested()) return false;
        ++frame_;
        if (autopilot_) autopilot_->BeforeFrame();
        if (fixedStep_) host_->GetRuntime().Frame(1.0 / 60.0);
        else host_->GetRuntime().Frame();
        if (options_.headless && printer_->FramesInLoading() > kStuckLoadingFrames) {
            int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
            std::cerr << "puffgrove: level " << level << " never left LOADING (see the errors above)\n";
            stuck_ = true;
            return false;
        }
        return !(autopilot_ && autopilot_->Done());
    }

    // The summary and the screenshot; returns the exit code.
    int Finish() {
        if (stuck_) return 1;
        if (autopilot_ && options_.headless) {
            int level = Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().CurrentLevel();
            std::cout << "autopilot: " << autopilot_->Wins() << " won, " << autopilot_->Losses() << " lost, "
                      << autopilot_->GiveUps() << " given up; next level " << level << std::endl;
            std::cout << "progress: " << ProgressPlace() << std::endl;
        }
        if (!options_.screenshot.empty()) {
            std::string error;
            if (!host_->Render().WriteScreenshot(options_.screenshot, error)) {
                std::cerr << "puffgrove: " << error << "\n";
                return 1;
            }
            std::cout << "wrote " << options_.screenshot << std::endl;
        }
        return 0;
    }

private:
    Options options_;
    std::unique_ptr<engine::EngineHost> host_;
    std::unique_ptr<StatePrinter> printer_;
    std::unique_ptr<Autopilot> autopilot_;
    bool fixedStep_ = false;
    bool stuck_ = false;
    long long frames_ = -1;
    long long frame_ = 0;
};

}  // namespace

int Run(const Options& given) {
    Options options = given;
    bool gallery = !options.gallery.empty();
    bool screenshot = !options.screenshot.empty() || gallery;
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
    // Pictures keep their smooth edges whatever they cost; a window multisamples only where
    // that is cheap.
    ho.msaaSamples = options.msaa >= 0 ? options.msaa : screenshot ? 4 : -1;
    std::unique_ptr<engine::EngineHost> host;
    try {
        host = std::make_unique<engine::EngineHost>(ho);
    } catch (const std::runtime_error& e) {
        std::cerr << "puffgrove: " << e.what() << "\n";
        return 1;
    }
    if (options.check || options.proveGenerated >= 0) {
        engine::Runtime& runtime = host->GetRuntime();
        runtime.SetSceneSource(engine::SceneFile::LoadScene);
        if (options.check) return Brindle::Puffgrove::CheckContent(runtime, std::cout) == 0 ? 0 : 1;
        if (!options.headless) {
            std::cerr << "puffgrove: --prove-levels runs with --headless\n";
            return 2;
        }
        StatePrinter printer;
        return ProveLevels(runtime, options, std::cout);
    }
    if (gallery) {
        host->GetRuntime().SetSceneSource(engine::SceneFile::LoadScene);
        StatePrinter printer;
        return RunGallery(*host, options);
    }

    // Shared: the browser keeps running the frames after this function has returned.
    auto session = std::make_shared<Session>(options, std::move(host));
    auto code = std::make_shared<int>(0);
    engine::Platform::RunFrames([session] { return session->Frame(); },
                                [session, code]() mutable {
                                    *code = session->Finish();
                                    session.reset();
                                });
    return *code;
}

}  // namespace app
