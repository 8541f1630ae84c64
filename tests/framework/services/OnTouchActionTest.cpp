// Taps through the main camera on a real physics world: only a tap whose ray meets this very
// object first, among colliders on its own layer, raises the action.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "framework/services/OnTouchAction.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::OnTouchAction;
using testing_support::TestWorld;

namespace {

constexpr int kButtons = 8;
constexpr int kOther = 9;
constexpr Vec2 kCentre{270, 480};  // the middle of the default 540 x 960 screen

// Sets up a camera at the origin and a target box ten units ahead on the buttons layer, and counts
// how often the target's action is raised.
class Taps : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and screen sizes are static state that would carry over between tests. Both sizes
        // must agree, because a pointer position in screen units is turned into a ray by the
        // camera.
        Input::Reset();
        Input::SetScreenSize(540, 960);
        Camera::SetScreenSize(540, 960);
        world.runtime.AddSystem(&input);
        world.runtime.AddSystem(&physics);
        // Made before the action, so the action can already hold the main camera when the first
        // test looks.
        world.Spawn<Camera>("Camera").Object().SetTag("MainCamera");  // at the origin, looking along +z
        target = &Box("Target", {0, 0, 10}, kButtons);
        touch = &target->AddComponent<OnTouchAction>();
        touch->action.AddListener([this] { ++taps; });
    }
    SceneObject& Box(const std::string& name, Vec3 at, int layer) {
        SceneObject& o = world.Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>();
        // Hands the new position to the physics world at once, so a ray cast on the next frame
        // meets the box where it was placed.
        Physics::SyncTransforms();
        return o;
    }
    void Pointer(bool down, Vec2 at = kCentre) {
        Input::SimulatePointer(down, at);
        // A frame after each change lets the input system see press and release as separate steps.
        world.Frame();
    }
    void Tap(Vec2 at = kCentre) {
        Pointer(true, at);
        Pointer(false, at);
    }

    InputSystem input;  // systems outlive the runtime
    PhysicsSystem physics;
    TestWorld world;
    SceneObject* target = nullptr;
    OnTouchAction* touch = nullptr;
    int taps = 0;
};

}  // namespace

TEST_F(Taps, ATapOnTheObjectRaisesTheActionOncePerPress) {
    EXPECT_EQ(touch->mainCamera, Camera::Main());
    EXPECT_EQ(touch->_tranform, &target->GetTransform());
    // The action is raised on the press; the release two steps below adds nothing to the count.
    Pointer(true);
    EXPECT_EQ(taps, 1);
    Pointer(true);  // held: no new press
    Pointer(false);
    EXPECT_EQ(taps, 1);
    Tap();
    EXPECT_EQ(taps, 2);
    Tap({20, 900});  // off to the corner: nothing there
    EXPECT_EQ(taps, 2);
}

TEST_F(Taps, AnotherObjectInFrontOnTheSameLayerTakesTheTap) {
    // Stands at z = 5, between the camera and the target at z = 10, so the ray meets it first.
    SceneObject& blocker = Box("Blocker", {0, 0, 5}, kButtons);
    Tap();
    EXPECT_EQ(taps, 0);
    // The blocker stays in the way and just its layer changes, so the second result comes from the
    // layer filter alone.
    blocker.SetLayer(kOther);
    Physics::SyncTransforms();
    Tap();
    EXPECT_EQ(taps, 1) << "a collider on another layer is not seen by the ray";
}

// Does not use the fixture, whose SetUp would create a camera before the action.
TEST(TapsWithoutCamera, ACameraMadeAfterTheActionIsUsedAtTheTap) {
    Input::Reset();
    Input::SetScreenSize(540, 960);
    Camera::SetScreenSize(540, 960);
    InputSystem input;
    PhysicsSystem physics;
    // Declared after both systems: locals are destroyed in reverse order, so the runtime goes
    // before the systems it refers to.
    TestWorld world;
    world.runtime.AddSystem(&input);
    world.runtime.AddSystem(&physics);
    SceneObject& target = world.Create("Target");
    target.GetTransform().SetPosition({0, 0, 10});
    target.AddComponent<BoxCollider>();
    auto& touch = target.AddComponent<OnTouchAction>();
    int taps = 0;
    touch.action.AddListener([&] { ++taps; });
    EXPECT_EQ(touch.mainCamera, nullptr);
    Input::SimulatePointer(true, kCentre);
    world.Frame();
    EXPECT_EQ(taps, 0) << "no camera, no ray";
    // Releases the pointer so that the press further down counts as a new one.
    Input::SimulatePointer(false, kCentre);
    world.Frame();

    world.Spawn<Camera>("Camera");
    Physics::SyncTransforms();
    Input::SimulatePointer(true, kCentre);
    world.Frame();
    EXPECT_EQ(taps, 1);
}
