#pragma once
// A runtime with input and interface systems and one canvas on a 1080 x 1920 screen (one canvas
// unit per pixel), and helpers to place elements and tap them.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <string>

namespace ui_test {

// Logs the pointer notifications its object gets as "<object>.Down" / ".Up" / ".Click".
class PointerRecorder : public engine::Behaviour {
public:
    void OnPointerDown(const engine::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Add("Click"); }

private:
    void Add(const char* what) { testing_support::Log().Add(Object().Name() + "." + what); }
};

struct UiWorld {
    explicit UiWorld(int width = 1080, int height = 1920) {
        engine::Input::Reset();
        testing_support::Log().Clear();
        engine::Input::SetScreenSize(width, height);
        world.runtime.AddSystem(&input);
        world.runtime.AddSystem(&ui);
        canvasObject = &world.Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    // An element anchored (and pivoted) at `anchor` of its parent, `position` from there.
    engine::SceneObject& Element(const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                                 engine::Vec2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.Create(name, &(parent ? parent : canvasObject)->GetTransform());
        o.AddComponent<engine::RectTransform>().Place(anchor, position, size);
        return o;
    }

    void Press(engine::Vec2 at) {
        engine::Input::SimulatePointer(true, at);
        world.Frame();
    }
    void Drag(engine::Vec2 to) { Press(to); }
    void Release(engine::Vec2 at) {
        engine::Input::SimulatePointer(false, at);
        world.Frame();
    }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    // Runs one frame so the layout reflects the current settings.
    void Layout() { world.Frame(); }

    engine::InputSystem input;
    engine::UiSystem ui;
    testing_support::TestWorld world;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

}  // namespace ui_test
