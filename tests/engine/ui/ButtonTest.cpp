/*
 * Drives a 200 x 200 button in the middle of the screen with simulated presses, drags, releases
 * and taps, then reads a shared log to see what came of them. The button's listener and a pointer
 * recorder on the same object both write to that log. A press picks the object that will also get
 * the release, while the interactable flag is looked at afresh for each event.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using testing_support::Log;
using ui_test::PointerRecorder;
using ui_test::UiWorld;

namespace {

struct ButtonWorld : UiWorld {
    ButtonWorld() {
        SceneObject& o = Element("Fart", {0.5f, 0.5f}, {0, 0}, {200, 200});
        o.AddComponent<Image>();
        button = &o.AddComponent<Button>();
        // On the button's own object, so the Fart entries show whether events reach the object,
        // apart from whether onClick fires.
        o.AddComponent<PointerRecorder>();
        button->onClick.AddListener([] { Log().Add("onClick"); });
    }
    Button* button;
    const Vec2 centre{540, 960};
    const Vec2 outside{100, 100};
};

}  // namespace

TEST(ButtonTest, PressAndReleaseReachTheObjectOnlyWhileInteractable) {
    for (bool interactable : {true, false}) {
        // Both passes share the log, and the second expects no entries, so it has to start empty.
        Log().Clear();
        ButtonWorld w;
        w.button->SetInteractable(interactable);
        w.Press(w.centre);
        EXPECT_EQ(Log().Contains("Fart.Down"), interactable);
        EXPECT_TRUE(UiSystem::PointerOverUi()) << "a button takes the press either way";
        w.Release(w.centre);
        EXPECT_EQ(Log().Contains("Fart.Up"), interactable);
        EXPECT_EQ(Log().Contains("Fart.Click"), interactable);
        EXPECT_EQ(Log().Count("onClick"), interactable ? 1 : 0);
    }
}

TEST(ButtonTest, FlagIsReadAtEachEvent) {
    ButtonWorld w;
    w.Press(w.centre);
    w.button->SetInteractable(false);
    w.Release(w.centre);
    EXPECT_TRUE(Log().Contains("Fart.Down"));
    EXPECT_FALSE(Log().Contains("Fart.Up")) << "made unusable while held: the release raises nothing";
    EXPECT_FALSE(w.button->IsPressed());

    Log().Clear();
    // The opposite order: the press raises nothing but still holds the button, so the release
    // arrives as an Up without a Down.
    w.Press(w.centre);
    w.button->SetInteractable(true);
    w.Release(w.centre);
    EXPECT_FALSE(Log().Contains("Fart.Down"));
    EXPECT_TRUE(Log().Contains("Fart.Up"));
}

TEST(ButtonTest, ReleaseAwayFromTheButtonIsNoClick) {
    ButtonWorld w;
    w.Press(w.centre);
    w.Drag(w.outside);
    EXPECT_TRUE(UiSystem::PointerOverUi()) << "the press began on the button";
    w.Release(w.outside);
    EXPECT_TRUE(Log().Contains("Fart.Up"));
    EXPECT_FALSE(Log().Contains("Fart.Click"));
    EXPECT_EQ(Log().Count("onClick"), 0);
    // A frame runs after the release before the pointer is expected to be off the UI.
    w.world.Frame();
    EXPECT_FALSE(UiSystem::PointerOverUi());
}

TEST(ButtonTest, PressedLookDoesNotShrinkWhatCountsAsTheButton) {
    ButtonWorld w;
    NullRenderer device(1080, 1920);
    w.Press(w.centre);
    device.BeginFrame(CameraView{});
    w.ui.DrawOverlay(device);  // drawn pressed in, a few units smaller
    device.EndFrame();
    const RectTransform& rect = *w.button->GetComponent<RectTransform>();
    EXPECT_LT(rect.DrawnRect().width, 200);
    EXPECT_FLOAT_EQ(rect.ScreenRect().width, 200) << "the rectangle the game reads keeps its size";
    // The button spans x 440 to 640, so 638 is 2 units inside its full-size edge. The draw has to
    // come between press and release for the shrunken look to be in force here.
    w.Release({540 + 98, 960});
    EXPECT_EQ(Log().Count("onClick"), 1) << "released inside the button's own edge";
}

TEST(ButtonTest, ALabelOnTheButtonPassesThePressToIt) {
    ButtonWorld w;
    SceneObject& label = w.Element("Label", {0.5f, 0.5f}, {0, 0}, {200, 80}, &w.button->Object());
    // The label covers the tap point and can be hit. Its own recorder would log a Label.Down if
    // the press stopped there.
    label.AddComponent<Text>().raycastTarget = true;
    label.AddComponent<PointerRecorder>();
    w.Tap(w.centre);
    EXPECT_TRUE(Log().Contains("Fart.Click"));
    EXPECT_FALSE(Log().Contains("Label.Down"));
}

TEST(ButtonTest, DisabledComponentsAndDisabledButtonsGetNothing) {
    ButtonWorld w;
    w.button->Object().GetComponent<PointerRecorder>()->SetEnabled(false);
    w.Tap(w.centre);
    EXPECT_FALSE(Log().Contains("Fart.Down"));
    EXPECT_EQ(Log().Count("onClick"), 1);

    w.button->SetEnabled(false);
    w.Tap(w.centre);
    // The log was not cleared, so this 1 is the first tap's click and the second tap added none.
    EXPECT_EQ(Log().Count("onClick"), 1);
}

TEST(ButtonTest, ClickFromCodeHonoursTheFlag) {
    ButtonWorld w;
    w.button->Click();
    w.button->SetInteractable(false);
    w.button->Click();
    // Only the call made while interactable counts.
    EXPECT_EQ(Log().Count("onClick"), 1);
}
