#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

using namespace engine;

// Every one of the six planes must be able to reject a box on its own: a box just past one
// side of the view and well inside the others is outside, the same box moved to straddle that
// side is inside.
TEST(FrustumTest, EachSideOfTheViewRejectsWhatLiesWhollyBeyondIt) {
    CameraView camera;
    camera.position = {0, 0, 0};
    camera.rotation = Quat::Identity();  // looking along +z
    camera.fieldOfView = 60;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 100;
    camera.pixelWidth = 1000;
    camera.pixelHeight = 1000;
    const Frustum frustum(camera.ViewProjectionMatrix());
    // At depth 20 the view spans about +-11.5 across and up.
    struct Case { const char* side; Vec3 centre; Vec3 size; bool inside; };
    const Case kCases[] = {
        {"middle", {0, 0, 20}, {1, 1, 1}, true},
        {"whole view in one box", {0, 0, 50}, {500, 500, 200}, true},
        {"left", {-14, 0, 20}, {2, 2, 2}, false},
        {"left, straddling", {-11.5f, 0, 20}, {2, 2, 2}, true},
        {"right", {14, 0, 20}, {2, 2, 2}, false},
        {"right, straddling", {11.5f, 0, 20}, {2, 2, 2}, true},
        {"below", {0, -14, 20}, {2, 2, 2}, false},
        {"below, straddling", {0, -11.5f, 20}, {2, 2, 2}, true},
        {"above", {0, 14, 20}, {2, 2, 2}, false},
        {"above, straddling", {0, 11.5f, 20}, {2, 2, 2}, true},
        {"behind the near plane", {0, 0, -1}, {0.5f, 0.5f, 0.5f}, false},
        {"across the near plane", {0, 0, 0.5f}, {0.2f, 0.2f, 0.5f}, true},
        {"beyond the far plane", {0, 0, 102}, {2, 2, 2}, false},
        {"across the far plane", {0, 0, 100}, {2, 2, 2}, true},
    };
    for (const Case& c : kCases) EXPECT_EQ(frustum.Intersects(Bounds(c.centre, c.size)), c.inside) << c.side;
}

TEST(FrustumTest, AnUnsetFrustumHoldsEverything) {
    const Frustum none;
    EXPECT_TRUE(none.Intersects(Bounds({1e6f, -1e6f, 3}, {1, 1, 1})));
}
