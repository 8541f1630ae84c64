/*
 * Sends simulated pointers through UiSystem and checks which element is notified, mostly by
 * reading the log that PointerRecorder writes. Panel makes a 300 x 300 target, and Press, Release
 * and Tap each run whole frames, so the log is complete when they return. The cases cover drawing
 * order, elements that let the pointer through, canvas order, objects or scenes that vanish during
 * a press, and several fingers at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using testing_support::Log;
using ui_test::PointerRecorder;
using ui_test::UiWorld;

namespace {

// The Image gives the pointer something to hit and the recorder logs what arrives. A test reads
// the log by the object's name, so names have to differ within a world.
SceneObject& Panel(UiWorld& w, const std::string& name, Vec2 position, SceneObject* parent = nullptr) {
    SceneObject& o = w.Element(name, {0.5f, 0.5f}, position, {300, 300}, parent);
    o.AddComponent<Image>();
    o.AddComponent<PointerRecorder>();
    return o;
}

}  // namespace

TEST(UiSystemTest, TheTopmostElementTakesThePointer) {
    UiWorld w;
    Panel(w, "Back", {0, 0});
    SceneObject& front = Panel(w, "Front", {100, 0});
    // Back spans x 390 to 690 and Front 490 to 790. Shrunk to 50, the child covers only 615 to
    // 665, so Front can still be hit beside it.
    Panel(w, "Child", {0, 0}, &front).GetComponent<RectTransform>()->sizeDelta = {50, 50};

    struct Case {
        Vec2 at;
        const char* taker;
    };
    const Case kCases[] = {{{540 - 120, 960}, "Back"},   // only the back panel is here
                           {{540 + 20, 960}, "Front"},    // both panels: the later sibling is on top
                           {{640, 960}, "Child"}};        // a child is drawn over its parent
    for (const Case& c : kCases) {
        Log().Clear();
        w.Tap(c.at);
        // The whole log is compared, so an element lying below, or the child's parent, must not be
        // notified as well.
        EXPECT_EQ(Log().Entries(), std::vector<std::string>({std::string(c.taker) + ".Down", std::string(c.taker) + ".Up",
                                                            std::string(c.taker) + ".Click"}))
            << c.taker;
    }
}

TEST(UiSystemTest, WhatNoElementTakesReachesTheGame) {
    UiWorld w;
    SceneObject& label = Panel(w, "Label", {0, 0});
    label.GetComponent<Image>()->raycastTarget = false;
    SceneObject& hidden = Panel(w, "Hidden", {0, 0});
    hidden.SetActive(false);

    w.Press({540, 960});
    EXPECT_FALSE(UiSystem::PointerOverUi());
    EXPECT_TRUE(Log().Entries().empty());
    // Ends the first press; otherwise the next Press would only move a pointer that is already
    // down, and no Down would follow.
    w.Release({540, 960});

    hidden.SetActive(true);
    w.Press({540, 960});
    EXPECT_TRUE(UiSystem::PointerOverUi());
    EXPECT_TRUE(Log().Contains("Hidden.Down"));
}

TEST(UiSystemTest, HigherSortingOrderCanvasIsOnTop) {
    UiWorld w;
    SceneObject& popupRoot = w.world.Create("Popup");
    popupRoot.AddComponent<Canvas>().sortingOrder = 5;
    Panel(w, "Dialog", {0, 0}, &popupRoot);
    w.canvas->sortingOrder = 1;
    Panel(w, "Hud", {0, 0});  // later in the tree walk, but on the lower canvas
    w.Tap({540, 960});
    EXPECT_TRUE(Log().Contains("Dialog.Click"));
    EXPECT_FALSE(Log().Contains("Hud.Down"));
}

TEST(UiSystemTest, HandlersMayDestroyWhatTheyAreOn) {
    UiWorld w;
    SceneObject& o = w.Element("Once", {0.5f, 0.5f}, {0, 0}, {200, 200});
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    // Runs inside the click, while UiSystem is still handling the object and button that it
    // destroys.
    b.onClick.AddListener([&] { w.world.GetScene().Destroy(o); });
    w.Tap({540, 960});
    EXPECT_TRUE(o.IsDestroyed());
    w.Tap({540, 960});
    EXPECT_FALSE(UiSystem::PointerOverUi());
}

TEST(UiSystemTest, ReloadingTheSceneForgetsThePress) {
    UiWorld w;
    Panel(w, "Panel", {0, 0});
    w.Press({540, 960});
    EXPECT_NE(w.ui.PressedObject(), nullptr);
    // The press belongs to an object of the old scene, so it has to be dropped here, before the
    // release would send Up to something that is gone.
    w.world.runtime.LoadEmptyScene("Next");
    EXPECT_EQ(w.ui.PressedObject(), nullptr);
    w.Release({540, 960});
    EXPECT_FALSE(Log().Contains("Panel.Up"));
}

TEST(UiSystemTest, EachFingerPressesAndClicksWhatItWentDownOn) {
    UiWorld w;
    Panel(w, "Left", {-300, 0});
    Panel(w, "Right", {300, 0});
    const Vec2 left{240, 960}, right{840, 960};
    // Both fingers go down before one frame runs, so a single update has to handle two presses and
    // keep them apart by id.
    Input::SimulatePointer(1, true, left);
    Input::SimulatePointer(2, true, right);
    w.world.Frame();
    EXPECT_EQ(Log().Entries(), std::vector<std::string>({"Left.Down", "Right.Down"}));
    EXPECT_FALSE(Input::GetPointer()) << "the interface's fingers are not the game's pointer";

    Log().Clear();
    Input::SimulatePointer(1, true, right);  // the first finger slides over the other panel
    Input::SimulatePointer(2, false, right);
    w.world.Frame();
    // The sliding finger adds no Down on Right, and only the finger that pressed Right completes
    // its click.
    EXPECT_EQ(Log().Entries(), std::vector<std::string>({"Right.Up", "Right.Click"}));

    Log().Clear();
    Input::SimulatePointer(1, false, right);
    w.world.Frame();
    // Up goes to the panel the finger went down on, though it is now over Right.
    EXPECT_EQ(Log().Entries(), std::vector<std::string>({"Left.Up"})) << "released away from its own panel: no click";
}
