/*
 * Feeds simulated pointer states through the input system, one per frame, and checks the drag that
 * the touch manager derives from them. Moves are measured against the previous frame and against
 * the point where the touch began, both as shares of a 1080 x 1920 screen. The order of calls
 * matters, because a press, a hold and a release are told apart by the frames before them.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/movement/TouchInputManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::TouchInputManager;
using testing_support::TestWorld;

namespace {

class Touches : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1080, 1920);
        world.runtime.AddSystem(&input);
        touch = &world.Spawn<TouchInputManager>("Touch");
    }
    void Pointer(bool down, Vec2 at) {
        Input::SimulatePointer(down, at);
        world.Frame();
    }

    InputSystem input;  // outlives the runtime
    TestWorld world;
    TouchInputManager* touch = nullptr;
};

}  // namespace

TEST_F(Touches, DeltaIsTheLastFramesMoveAsAShareOfTheScreen) {
    Pointer(true, {540, 960});
    EXPECT_EQ(touch->Delta(), Vec2{});
    Pointer(true, {540, 960});
    EXPECT_EQ(touch->Delta(), Vec2{});
    // 54 of 1080 pixels is 0.05 of the width.
    Pointer(true, {594, 960});
    EXPECT_NEAR(touch->Horizontal(), 0.05f, 1e-6f);
    EXPECT_EQ(touch->Vertical(), 0);
    EXPECT_EQ(touch->Direction(), (Vec2{1, 0}));
    Pointer(true, {594, 960});
    EXPECT_EQ(touch->Horizontal(), 0);
    EXPECT_EQ(touch->Direction(), Vec2{});
    // 192 of 1920 pixels is 0.1 of the height.
    Pointer(true, {594, 1152});
    EXPECT_NEAR(touch->Vertical(), 0.1f, 1e-6f);
    EXPECT_NEAR(touch->DeltaSinceStartTouch().x, 0.05f, 1e-6f);
    EXPECT_NEAR(touch->DeltaSinceStartTouch().y, 0.1f, 1e-6f);
    EXPECT_EQ(touch->DeltaSinceStartTouch().z, 0);
}

TEST_F(Touches, ReleaseZeroesTheMoveAndKeepsTheStart) {
    Pointer(true, {270, 480});
    Pointer(true, {300, 480});
    Pointer(false, {300, 480});
    EXPECT_EQ(touch->Delta(), Vec2{});
    EXPECT_EQ(touch->startMousePosition, (Vec2{270, 480}));
    // After the release the current position counts as zero while the start is kept, giving (0 -
    // 270) / 1080 = -0.25.
    EXPECT_NEAR(touch->DeltaSinceStartTouch().x, -0.25f, 1e-6f);
    EXPECT_NEAR(touch->DeltaSinceStartTouch().y, -0.25f, 1e-6f);
    // A new touch starts afresh.
    Pointer(true, {100, 100});
    EXPECT_EQ(touch->DeltaSinceStartTouch(), Vec3{});
}
