#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/movement/PhysicHorizontalMovement.h"
#include "framework/movement/RunnerComponents.h"
#include "framework/movement/TouchInputManager.h"
#include "tests/support/TestWorld.h"

using Brindle::PhysicHorizontalMovement;
using Brindle::TouchInputManager;
using engine::Input;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

constexpr float kStep = 0.02f;

class Lane : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1080, 1920);
        world.runtime.AddSystem(&input);
        world.Spawn<TouchInputManager>("Touch");
        steer = &world.Spawn<PhysicHorizontalMovement>("Runner");
        world.Frame();
    }
    // A frame in which the finger moved `pixels` to the right.
    void Drag(float pixels) {
        Input::SimulatePointer(true, {540, 960});
        world.Frame();
        Input::SimulatePointer(true, {540 + pixels, 960});
        world.Frame();
    }

    engine::InputSystem input;  // outlives the runtime
    TestWorld world;
    PhysicHorizontalMovement* steer = nullptr;
};

}  // namespace

TEST_F(Lane, SteersByTheLastFramesDragTimesSensibilityVelocityAndStep) {
    ASSERT_NE(steer->inputManager, nullptr) << "found in the scene on start";
    EXPECT_EQ(steer->Process(kStep, {}), Vec3{}) << "no drag, no steer";
    Drag(54);  // 0.05 of the screen width
    Vec3 d = steer->Process(kStep, {0, 3, 40});
    EXPECT_NEAR(d.x, 0.05f * 10 * 10 * kStep, 1e-6f);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.z, 0);
    steer->sensibility = 2;
    EXPECT_NEAR(steer->Process(0.5f, {}).x, 0.05f * 2 * 10 * 0.5f, 1e-6f);

    steer->SetCanMove(false);
    EXPECT_EQ(steer->Process(kStep, {}), Vec3{});
}

TEST_F(Lane, ACloneSteersWithTheInputManagerItsOriginalWasGiven) {
    Brindle::RegisterRunnerComponents(engine::ComponentRegistry::Instance());
    auto& other = world.Spawn<TouchInputManager>("OtherTouch");
    steer->inputManager = &other;
    auto* copy = world.GetScene().Instantiate(steer->Object()).GetComponent<PhysicHorizontalMovement>();
    world.Frame();
    EXPECT_EQ(copy->inputManager, &other) << "not the scene's first input manager";
}

TEST_F(Lane, AStepThatWouldReachOrCrossTheEdgeIsDroppedWhole) {
    // Values exact in binary, so "ends exactly on the edge" really does.
    Input::SetScreenSize(1024, 1920);
    constexpr float kDt = 1.0f / 64;
    constexpr float kMove = 64.0f / 1024 * 10 * 10 * kDt;  // one 64 px drag: 0.09765625 units
    struct Case {
        float dragPixels, x;
        float expected;
    };
    const Case kCases[] = {
        {64, 4.8f, kMove},          // ends inside
        {64, 5 - kMove, 0},         // would end exactly on the edge
        {64, 4.95f, 0},             // would cross it: not shortened to fit
        {-64, 4.95f, -kMove},       // back toward the middle is fine
        {-64, -5 + kMove, 0},
        {-64, -4.8f, -kMove},
        {64, 7, 0},                 // already outside: only a move that lands inside counts
        {-640, 4.9f, -10 * kMove},  // one long swipe toward the middle
        {-1024, -4, 0},             // one swipe out past the far edge
    };
    for (const Case& c : kCases) {
        Drag(c.dragPixels);
        EXPECT_FLOAT_EQ(steer->Process(kDt, {c.x, 0, 0}).x, c.expected) << c.dragPixels << " px at x " << c.x;
    }
}
