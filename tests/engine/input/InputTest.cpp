#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

struct FrameState {
    bool down, held, up;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
};

FrameState Next() {
    Input::BeginFrame();
    return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()};
}

void ExpectState(FrameState s, bool down, bool held, bool up, const char* when) {
    EXPECT_EQ(s.down, down) << when;
    EXPECT_EQ(s.held, held) << when;
    EXPECT_EQ(s.up, up) << when;
}

}  // namespace

TEST_F(InputTest, PressHoldReleaseAcrossFrames) {
    ExpectState(Next(), false, false, false, "idle");
    Input::SimulatePointer(true, {10, 20});
    ExpectState(Next(), true, true, false, "press frame");
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    ExpectState(Next(), false, true, false, "held, no new event");
    Input::SimulatePointer(true, {30, 20});
    ExpectState(Next(), false, true, false, "drag");
    EXPECT_EQ(Input::PointerDelta(), Vec2(20, 0));
    Input::SimulatePointer(false, {30, 25});
    ExpectState(Next(), false, false, true, "release frame");
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 25));
    ExpectState(Next(), false, false, false, "after release");
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsDownThenUp) {
    Input::SimulatePointer(true, {5, 5});
    Input::SimulatePointer(false, {5, 5});
    ExpectState(Next(), true, true, false, "first frame: the press");
    ExpectState(Next(), false, false, true, "second frame: the release");
    ExpectState(Next(), false, false, false, "third frame");
}

TEST_F(InputTest, RepeatedStatesAreNotNewEdges) {
    Input::QueuePress({1, 1});
    Input::QueuePress({2, 2});
    ExpectState(Next(), true, true, false, "press");
    Input::QueuePress({3, 3});
    ExpectState(Next(), false, true, false, "a second press while held changes nothing");
    Input::QueueRelease({3, 3});
    Input::QueueRelease({4, 4});
    ExpectState(Next(), false, false, true, "release");
    ExpectState(Next(), false, false, false, "the repeated release is dropped");
}

TEST_F(InputTest, ScreenSizeNeverBelowOnePixel) {
    Input::SetScreenSize(0, -5);
    EXPECT_EQ(Input::ScreenWidth(), 1);
    EXPECT_EQ(Input::ScreenHeight(), 1);
    Input::SetScreenSize(1080, 1920);
    EXPECT_EQ(Input::ScreenSize(), Vec2(1080, 1920));
}
