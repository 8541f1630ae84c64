#pragma once
// The game as it ships (support/GameHost, headless: null renderer, silent audio) with the
// progress store in a fresh folder of the test's own. Interface controls are pressed through the pointer, where a
// finger would press them, so the bindings under test are the scene's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineHost.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "game/levels/LevelProgressionService.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/IFood.h"
#include "game/player/Player.h"
#include "support/GameHost.h"

namespace content_test {

// Gas handed to the player without walking to the food.
class Meal : public Brindle::Puffgrove::IFood {
public:
    explicit Meal(int value) : value_(value) {}
    int Value() const override { return value_; }
    void Eat() override {}

private:
    int value_;
};

class GameContent : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("PUFFGROVE_SDK_SETTINGS");
        engine::EngineHostOptions options;
        options.headless = true;
        game_ = std::make_unique<support::GameHost>(
            std::string("content-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), options);
    }
    void TearDown() override { game_.reset(); }

    engine::Runtime& Runtime() { return game_->Runtime(); }
    engine::Scene& Scene() { return Runtime().ActiveScene(); }
    engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
    void Frame(int count = 1) { Runtime().RunFrames(count, 1.0 / 60.0); }
    void Seconds(double seconds) { Runtime().RunSeconds(seconds, 1.0 / 60.0); }

    // The first attempt at `level` (a fresh run of the game), optionally with a look chosen
    // already, one frame in: the level is built and READY.
    void LoadGameAt(int level, const char* skin = "Classic") { game_->LoadGameAt(level, skin); }

    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* o = Scene().Find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component at " + path);
        return *c;
    }
    bool Shown(const std::string& path) { return At(path).ActiveInHierarchy(); }

    Brindle::GameState State() { return Get<Brindle::GameStateManager>("/GameState").GameState(); }
    Brindle::Puffgrove::Player& ThePlayer() { return Get<Brindle::Puffgrove::Player>("/Player"); }

    // A finger on the centre of the control at `path`, held for a frame, then lifted.
    void Tap(const std::string& path) {
        Press(path);
        Frame();
        Lift();
        Frame();
    }
    // Each finger is held where it last went; the mouse unless told which. `offset` is from the
    // control's centre, in pixels.
    void Press(const std::string& path, engine::PointerId finger = engine::Input::kMouse, engine::Vec2 offset = {}) {
        engine::Rect r = Get<engine::RectTransform>(path).ScreenRect();
        fingers_[finger] = engine::Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f} + offset;
        engine::Input::SimulatePointer(finger, true, fingers_[finger]);
    }
    void Drag(engine::PointerId finger, engine::Vec2 by) {
        fingers_[finger] += by;
        engine::Input::SimulatePointer(finger, true, fingers_[finger]);
    }
    void Lift(engine::PointerId finger = engine::Input::kMouse) {
        engine::Input::SimulatePointer(finger, false, fingers_[finger]);
    }

    // Stands the player at `x`, `z` (a teleport: walls are not in the way).
    void PlacePlayer(float x, float z) {
        ThePlayer().GetTransform().SetPosition({x, 0, z});
        engine::Physics::SyncTransforms();
    }

private:
    std::unique_ptr<support::GameHost> game_;
    std::map<engine::PointerId, engine::Vec2> fingers_;
};

}  // namespace content_test
