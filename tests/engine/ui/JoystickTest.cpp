/*
 * Simulates touches on a joystick and checks the direction it reports and where its ring and knob
 * end up. A press in the touch area moves a floating ring under the finger, a drag is measured
 * from the ring's centre in ring radii, and a release puts everything back. Lengths over 1 are
 * clamped, and small ones fall in the dead zone and read as zero.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using ui_test::UiWorld;

namespace {

// The lower half of the screen is the touch area; the ring (radius 100) rests at (540, 300).
struct StickWorld : UiWorld {
    StickWorld() {
        SceneObject& area = world.Create("Area", &canvasObject->GetTransform());
        auto& a = area.AddComponent<RectTransform>();
        a.SetAnchors({0, 0}, {1, 0.5f});
        a.sizeDelta = {0, 0};
        stick = &area.AddComponent<Joystick>();
        // The ring is placed by its bottom middle, so 300 is the height of its lower edge and its
        // centre rests at y 400.
        SceneObject& ring = Element("Ring", {0.5f, 0}, {0, 300}, {200, 200}, &area);
        ring.AddComponent<Image>().raycastTarget = false;
        SceneObject& knob = Element("Knob", {0.5f, 0.5f}, {0, 0}, {80, 80}, &ring);
        knob.AddComponent<Image>().raycastTarget = false;
        stick->background = ring.GetComponent<RectTransform>();
        stick->handle = knob.GetComponent<RectTransform>();
        // Lengths above this are passed on without rescaling: a drag of 50 units reads 0.5, not
        // 0.4 / 0.9.
        stick->deadZone = 0.1f;
    }
    Joystick* stick;
};

void ExpectVec(Vec2 v, float x, float y, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-3f) << what;
    EXPECT_NEAR(v.y, y, 1e-3f) << what;
}

}  // namespace

TEST(JoystickTest, DragGivesTheDirectionInRingRadii) {
    struct Case {
        Vec2 drag;  // from the touch point
        Vec2 direction;
    };
    // With a radius of 100, {300, 400} is 5 radii long and is cut to length 1 with its direction
    // kept. {5, 5} is about 0.07 long, under the dead zone of 0.1.
    const Case kCases[] = {{{50, 0}, {0.5f, 0}},     {{0, -100}, {0, -1}},   {{300, 400}, {0.6f, 0.8f}},  // clamped
                           {{5, 5}, {0, 0}},         {{-60, 80}, {-0.6f, 0.8f}}};
    for (const Case& c : kCases) {
        StickWorld w;
        const Vec2 touch{300, 500};
        w.Press(touch);
        w.Drag(touch + c.drag);
        EXPECT_NEAR(w.stick->background->ScreenRect().Center().x, 300, 1e-3f) << "the ring jumps under the finger";
        EXPECT_NEAR(w.stick->background->ScreenRect().Center().y, 500, 1e-3f);
        ExpectVec(w.stick->Direction(), c.direction.x, c.direction.y, "direction");
        EXPECT_LE(w.stick->handle->anchoredPosition.Length(), 100.001f) << "the knob stays on the ring";
    }
}

TEST(JoystickTest, ReleaseReturnsToRest) {
    StickWorld w;
    w.Press({300, 500});
    w.Drag({400, 500});
    ExpectVec(w.stick->Direction(), 1, 0, "held");
    EXPECT_TRUE(UiSystem::PointerOverUi());
    w.Release({400, 500});
    ExpectVec(w.stick->Direction(), 0, 0, "released");
    EXPECT_EQ(w.stick->handle->anchoredPosition, Vec2(0, 0));
    // The press had moved the ring to the finger, so its resting place has to be restored, not
    // just the knob's.
    EXPECT_EQ(w.stick->background->anchoredPosition, Vec2(0, 300));
}

TEST(JoystickTest, TouchesOutsideTheAreaAreNotTheJoysticks) {
    StickWorld w;
    // The area ends at y 960, half of the screen's height.
    w.Press({300, 1500});
    w.Drag({400, 1500});
    ExpectVec(w.stick->Direction(), 0, 0, "upper half");
    EXPECT_FALSE(UiSystem::PointerOverUi());
}

TEST(JoystickTest, FixedRingMeasuresFromWhereItRests) {
    StickWorld w;
    w.stick->floating = false;
    w.Press({540 + 50, 400 + 50});  // the ring's centre is at (540, 400)
    // The press alone sets the direction, with no drag: 50 units from the centre on each axis is
    // half a radius.
    ExpectVec(w.stick->Direction(), 0.5f, 0.5f, "fixed");
}

TEST(JoystickTest, DirectionCanBeSetFromCode) {
    StickWorld w;
    w.stick->SetDirection({3, 4});
    ExpectVec(w.stick->Direction(), 0.6f, 0.8f, "clamped to length 1");
    w.stick->SetDirection({0.05f, 0});
    ExpectVec(w.stick->Direction(), 0, 0, "inside the dead zone");
    // The dead zone affects Direction() only; the raw input keeps the small value.
    ExpectVec(w.stick->RawInput(), 0.05f, 0, "raw");
}
