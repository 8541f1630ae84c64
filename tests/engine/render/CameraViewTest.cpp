/*
 * Checks that CameraView's mappings between world and screen agree with each other and with its
 * viewport, and that NullRenderer culls by the same view. World points are projected to pixels,
 * turned back into rays or points, and compared with where they began. Fixed cases then settle the
 * conventions: pixel origin at the bottom left, y up, and z as depth.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"
#include "engine/render/Frustum.h"
#include "engine/render/NullRenderer.h"

using namespace engine;

namespace {

// The screen is 540 by 960 pixels, and everything not set here, such as field of view and clip
// planes, keeps its default.
CameraView MakeCamera(Vec3 position, Vec3 euler) {
    CameraView c;
    c.position = position;
    c.rotation = Quat::Euler(euler);
    c.pixelWidth = 540;
    c.pixelHeight = 960;
    return c;
}

// Removes the part of d that runs along the ray and measures what is left. The direction must have
// unit length. The distance is to the whole line, so a point behind the origin can also give zero.
float DistanceToRay(const Ray& r, Vec3 p) {
    Vec3 d = p - r.origin;
    return (d - r.direction * Vec3::Dot(d, r.direction)).Length();
}

}  // namespace

TEST(CameraViewTest, ScreenPointToRayPassesThroughTheProjectedPoint) {
    struct Case { Vec3 position; Vec3 euler; Vec3 world; };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, {0, 0, 0}},
        {{0, 12, -8}, {55, 0, 0}, {3, 0, 2}},
        {{5, 3, 5}, {20, 225, 0}, {-1, 0.5f, -2}},
        {{0, 20, 0}, {90, 0, 0}, {4, 0, -6}},
        {{-3, 2, 1}, {10, 80, 15}, {6, 1, 2}},
    };
    // The whole screen, and the world drawn between interface bands.
    const Vec2 viewports[][2] = {{{0, 0}, {1, 1}}, {{0, 0.23f}, {1, 0.92f}}};
    for (const auto& v : viewports)
    for (const auto& c : cases) {
        CameraView cam = MakeCamera(c.position, c.euler);
        cam.viewportMin = v[0];
        cam.viewportMax = v[1];
        Vec3 screen = cam.WorldToScreenPoint(c.world);
        Ray ray = cam.ScreenPointToRay({screen.x, screen.y});
        // The allowed error grows with depth, because a small error in angle spreads with
        // distance: at depth 10 it is 0.01.
        EXPECT_LT(DistanceToRay(ray, c.world), 1e-3f * screen.z);
        // The distance check alone would accept a ray pointing the opposite way, so the point must
        // also lie ahead of the origin.
        EXPECT_GT(Vec3::Dot(c.world - ray.origin, ray.direction), 0.0f);
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // The z of a screen point is the depth in front of the camera.
        EXPECT_NEAR(screen.z, Vec3::Dot(c.world - cam.position, cam.Forward()), 1e-3f);
        // The full round trip needs the depth in z. The ray above used only x and y.
        Vec3 back = cam.ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vec3::Distance(back, c.world), 0.0f, 2e-3f);
    }
}

TEST(CameraViewTest, ScreenOriginIsBottomLeftWithYUp) {
    CameraView cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 0}).x, centre.x);  // world right is screen right
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 0}).y, centre.y);  // world up is screen up
    Ray corner = cam.ScreenPointToRay({0, 0});
    EXPECT_LT(corner.direction.x, 0.0f);
    EXPECT_LT(corner.direction.y, 0.0f);
}

TEST(CameraViewTest, AViewportDrawsTheWholeViewIntoItsPartOfTheScreen) {
    CameraView cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.viewportMin = {0, 0.25f};
    cam.viewportMax = {1, 0.75f};
    // Rows 0.25 * 960 = 240 up to 720 give a height of 480. The aspect follows this rectangle and
    // not the whole screen.
    EXPECT_EQ(cam.PixelRect(), Rect(0, 240, 540, 480));
    EXPECT_NEAR(cam.Aspect(), 540.0f / 480.0f, 1e-5f);
    // The viewport is centred on the screen, so its middle, 240 + 240 = 480, matches the
    // full-screen result.
    Vec3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    // The top of the viewport, not of the screen, is the top edge of the field of view.
    Ray top = cam.ScreenPointToRay({270, 720});
    // The field of view is vertical and centred on the forward axis, so the top edge is half of it
    // away.
    EXPECT_NEAR(Vec3::Angle(top.direction, cam.Forward()), cam.fieldOfView * 0.5f, 1e-2f);
}

TEST(CameraViewTest, NullRendererReportsVisibilityLikeARealOne) {
    NullRenderer device(540, 960);
    CameraView cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The camera sits at z = -10, so the far plane is at z = 90: the box at 85 is in view and the
    // one at 120 is beyond it.
    cam.farClipPlane = 100;
    // Visibility is asked for inside a frame because the camera arrives with this call.
    device.BeginFrame(cam);
    struct Case { Vec3 centre; bool visible; };
    const Case cases[] = {{{0, 0, 0}, true},      {{0, 0, -20}, false},  {{0, 0, 85}, true},
                          {{0, 0, 120}, false},   {{40, 0, 0}, false},   {{0, 40, 0}, false},
                          {{3.5f, 0, 0}, true}};
    for (const auto& c : cases) EXPECT_EQ(device.IsVisible(Bounds(c.centre, Vec3::One())), c.visible) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
    // Outside a frame nothing is drawn.
    device.EndFrame();
    // An empty mesh and default material are enough, since the draw must be refused for lack of an
    // open frame.
    Mesh m;
    EXPECT_FALSE(device.DrawMesh(m, Material(), Mat4::Identity()));
    FrameImage img;
    EXPECT_FALSE(device.ReadPixels(img));
}
