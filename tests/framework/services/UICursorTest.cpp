/*
 * Presses, drags and lifts a simulated finger and checks that a marker element follows it, small
 * while held, then hidden and larger where the finger left.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/UICursor.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using Brindle::UICursor;
using ui_test::UiWorld;

namespace {

// Visibility and scale must match exactly; the position is allowed a small rounding error.
void ExpectMarker(SceneObject& marker, bool shown, float scale, Vec2 at) {
    EXPECT_EQ(marker.ActiveSelf(), shown);
    EXPECT_EQ(marker.GetTransform().LocalScale(), (Vec3{scale, scale, scale}));
    Vec2 p = marker.GetComponent<RectTransform>()->ScreenPosition();
    EXPECT_NEAR(p.x, at.x, 0.01f);
    EXPECT_NEAR(p.y, at.y, 0.01f);
}

}  // namespace

TEST(UICursor, FollowsTheHeldFingerSmallAndIsHiddenLargerWhereItLifts) {
    UiWorld w;
    SceneObject& marker = w.Element("Marker", {0.5f, 0.5f}, {0, 0}, {40, 40});
    // Starts hidden, so its appearance on the press must be the cursor's doing.
    marker.SetActive(false);
    auto& cursor = w.world.Spawn<UICursor>("Cursor");
    cursor.cursor = marker.GetComponent<RectTransform>();
    w.Layout();
    EXPECT_FALSE(marker.ActiveSelf()) << "nothing until the screen is held";

    w.Press({100, 200});
    ExpectMarker(marker, true, 0.2f, {100, 200});
    w.Drag({300, 700});
    ExpectMarker(marker, true, 0.2f, {300, 700});
    w.Release({320, 720});
    ExpectMarker(marker, false, 0.3f, {320, 720});
    // Another layout without a finger must leave the marker as it was.
    w.Layout();
    ExpectMarker(marker, false, 0.3f, {320, 720});
}
