/*
 * Steps the game itself, frame by frame, and saves a picture at four moments of each level. Run
 * loads the scene to learn the level numbers, then ShootLevel takes each level through two loads:
 * the first is played briefly and ended as lost, the second is ended as won. An Autopilot exists
 * only between StartPlaying and StopAutopilot, so outside that span nothing presses a control. The
 * first failure stops the whole run with exit code 1.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>

#include "app/Autopilot.h"
#include "app/Options.h"
#include "engine/EngineHost.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/LevelRecipeBase.h"
#include "framework/levels/LevelService.h"
#include "game/levels/ForceLevelResult.h"

namespace app {

namespace {

constexpr double kStep = 1.0 / 60.0;

class Shooter {
public:
    Shooter(engine::EngineHost& host, const Options& options) : host_(host), options_(options) {
        // This is the Shooter's own copy, so the caller's options stay as they were.
        options_.autopilot = true;
    }

    int Run() {
        std::error_code ec;
        std::filesystem::create_directories(options_.gallery, ec);
        if (ec) {
            std::cerr << "puffgrove: " << options_.gallery << ": cannot create the folder (" << ec.message() << ")\n";
            return 1;
        }
        // Levels() reads the recipes from the active scene, so a scene has to be loaded first.
        Runtime().LoadScene(options_.scene);
        std::vector<int> levels = options_.onlyLevel > 0 ? std::vector<int>{options_.onlyLevel} : Levels();
        if (levels.empty()) {
            std::cerr << "puffgrove: --gallery: the scene builds no levels (no level recipes in content/resources/Levels)\n";
            return 1;
        }
        for (int level : levels)
            if (!ShootLevel(level)) return 1;
        std::cout << "gallery: " << levels.size() << " levels in " << options_.gallery << std::endl;
        return 0;
    }

private:
    engine::Runtime& Runtime() { return host_.GetRuntime(); }

    // Looked up anew on each call, because every Load replaces the scene; null when there is no
    // scene or no manager.
    Brindle::GameStateManager* Manager() {
        return Runtime().HasScene() ? Runtime().ActiveScene().FindObjectOfType<Brindle::GameStateManager>() : nullptr;
    }

    bool InState(Brindle::GameState s) {
        auto* m = Manager();
        return m && m->GameState() == s;
    }

    // Every level number a recipe starts at, from the recipes the level creator loaded.
    std::vector<int> Levels() {
        // The set sorts the numbers and drops repeats, and anything below 1 counts as 1: 5, 0, 1,
        // 5 gives 1, 5.
        std::set<int> levels;
        if (auto* creator = Runtime().ActiveScene().FindObjectOfType<Brindle::LevelCreator>())
            for (Brindle::LevelRecipeBase* r : creator->levelsOrdered) levels.insert(std::max(r->MinLevel(), 1));
        return {levels.begin(), levels.end()};
    }

    void Frame() {
        // The autopilot goes first, so that the frame sees what it presses.
        if (autopilot_) autopilot_->BeforeFrame();
        Runtime().Frame(kStep);
    }

    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) Frame();
    }

    // Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    bool Until(const std::function<bool()>& done, double seconds) {
        // Checked before each frame and once more after the last, so a condition that already
        // holds costs no frame and one met by the final frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void StopAutopilot() {
        autopilot_.reset();
        // Lifts the pointer whatever the autopilot left behind, then runs one frame so the game
        // takes in the release.
        engine::Input::SimulatePointer(false, {0, 0});
        Runtime().Frame(kStep);
    }

    bool Shoot(int level, const char* what) {
        char name[64];
        // Level 7 gives level-07-1-start.png; numbers above 99 simply take more digits.
        std::snprintf(name, sizeof name, "level-%02d-%s.png", level, what);
        std::string path = (std::filesystem::path(options_.gallery) / name).string();
        std::string error;
        if (!host_.Render().WriteScreenshot(path, error)) {
            std::cerr << "puffgrove: " << error << "\n";
            return false;
        }
        std::cout << "gallery: wrote " << path << std::endl;
        return true;
    }

    void Load(int level) {
        // Set before the scene loads, so that the level is built for this number.
        Brindle::ServiceContainer::Instance().GetSingle<Brindle::LevelService>().SetCurrentLevel(level);
        Runtime().LoadScene(options_.scene);
    }

    // The autopilot picks a skin and taps start where the level waits for it (a retry after a
    // loss starts by itself); it stays at the controls.
    bool StartPlaying(int level) {
        // A new autopilot starts its clock at zero, so its waits before tapping count from here,
        // not from the scene's load.
        autopilot_ = std::make_unique<Autopilot>(Runtime(), options_);
        if (Until([&] { return InState(Brindle::GameState::PLAYING); }, 10)) return true;
        std::cerr << "puffgrove: --gallery: level " << level << " never started playing\n";
        return false;
    }

    bool ShootLevel(int level) {
        using Brindle::GameState;
        Load(level);
        Until([&] { return InState(GameState::READY); }, 5);
        Frames(1.0);
        if (!Shoot(level, "1-start")) return false;

        if (!StartPlaying(level)) return false;
        // Up to 4.5 seconds of play, cut short if the level ends by itself.
        Until([&] { return !InState(GameState::PLAYING); }, 4.5);
        if (!Shoot(level, "2-play")) return false;

        // Must come before the result screen is waited on: the autopilot would tap onwards after
        // its own 2 seconds there.
        StopAutopilot();
        if (InState(GameState::PLAYING)) Brindle::Puffgrove::ForceLevelResult(false);
        Frames(2.0);
        if (!Shoot(level, "3-gameover")) return false;

        // The level just ended cannot be won any more, so it is loaded afresh and the autopilot is
        // needed only until play begins.
        Load(level);
        if (!StartPlaying(level)) return false;
        StopAutopilot();
        Frames(0.5);
        Brindle::Puffgrove::ForceLevelResult(true);
        Frames(2.5);
        return Shoot(level, "4-win");
    }

    engine::EngineHost& host_;
    // Declared before autopilot_, which keeps a reference to it, and so destroyed after it.
    Options options_;
    std::unique_ptr<Autopilot> autopilot_;
};

}  // namespace

int RunGallery(engine::EngineHost& host, const Options& options) { return Shooter(host, options).Run(); }

}  // namespace app
