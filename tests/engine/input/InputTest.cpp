/*
 * Checks how queued pointer events become per-frame state, both for the primary pointer and for
 * each finger on its own. A test queues events with SimulatePointer, QueuePress or QueueRelease,
 * then Next starts a frame and reads the result. Input is static, so Reset runs before each test.
 */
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

// BeginFrame has to come first, since the three reads describe the frame it starts. Call this once
// per frame: a second call moves on and loses the edges of the first.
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

// A press reported again while held is a move: from (10, 20) to (30, 20) it gives no new down and
// a delta of (20, 0).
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

// Press and release arrive together but are spread over two frames, so code that polls once per
// frame cannot miss the tap.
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

// Claim takes kA out of the choice at once, so kB, pressed in the same frame, becomes primary.
// When kB lifts, kC does not take over though it is still held, because it landed while another
// finger was primary; that takes a new press.
TEST_F(InputTest, ThePrimaryPointerIsTheFirstPressNothingClaimedUntilItLifts) {
    constexpr PointerId kA = 1, kB = 2, kC = 3;
    Input::SimulatePointer(kA, true, {10, 10});
    Input::SimulatePointer(kB, true, {20, 20});
    ExpectState(Next(), true, true, false, "two fingers land: the first is primary");
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 10));
    Input::Claim(kA);
    // Read directly instead of through Next, which would start a new frame and hide the down edge
    // of kB.
    ExpectState({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()}, true, true, false,
                "the interface takes the first: the second press of the frame is primary instead");
    EXPECT_EQ(Input::PointerPosition(), Vec2(20, 20));

    Input::SimulatePointer(kC, true, {30, 30});
    ExpectState(Next(), false, true, false, "a finger landing while the primary is held is not it");
    EXPECT_EQ(Input::PointerPosition(), Vec2(20, 20));
    Input::SimulatePointer(kB, false, {25, 25});
    ExpectState(Next(), false, false, true, "the primary lifts");
    EXPECT_EQ(Input::PointerPosition(), Vec2(25, 25));
    ExpectState(Next(), false, false, false, "the finger already resting does not take over");
    EXPECT_EQ(Input::PointerPosition(), Vec2(25, 25)) << "the last primary position stays";
    EXPECT_TRUE(Input::AnyPointerHeld()) << "the screen is still touched";
    // kA and kC remain; kB is gone in the frame after its release.
    ASSERT_EQ(Input::Pointers().size(), 2u);
    EXPECT_TRUE(Input::Find(kA)->claimed) << "a claim lasts while the finger is held";

    Input::SimulatePointer(kA, false, {10, 10});
    Input::SimulatePointer(kC, false, {30, 30});
    ExpectState(Next(), false, false, false, "lifting fingers that are not primary");
    ExpectState(Next(), false, false, false, "nothing held");
    EXPECT_FALSE(Input::AnyPointerHeld());
    Input::SimulatePointer(kA, true, {40, 40});
    ExpectState(Next(), true, true, false, "the next press is primary again");
}

// The primary cannot show the old finger's up and the new one's down in one frame, so the press is
// held over.
TEST_F(InputTest, APressInTheFrameThePrimaryLiftsWaitsForTheNext) {
    constexpr PointerId kA = 1, kB = 2;
    Input::SimulatePointer(kA, true, {10, 10});
    Next();
    Input::SimulatePointer(kA, false, {10, 10});
    Input::SimulatePointer(kB, true, {50, 50});
    ExpectState(Next(), false, false, true, "the old finger lifts first");
    ExpectState(Next(), true, true, false, "then the new one is the primary press");
    EXPECT_EQ(Input::PointerPosition(), Vec2(50, 50));
}

// Deltas are per finger: 130 - 100 = 30 in x for 7, and 60 - 100 = -40 in y for 8. pressPosition
// keeps the spot where the press landed, whatever moves follow.
TEST_F(InputTest, EachFingerKeepsItsOwnPositionAndDelta) {
    Input::SimulatePointer(7, true, {100, 100});
    Input::SimulatePointer(8, true, {500, 100});
    Next();
    Input::SimulatePointer(7, true, {130, 100});
    Input::SimulatePointer(8, true, {500, 60});
    Next();
    const Input::Pointer* a = Input::Find(7);
    const Input::Pointer* b = Input::Find(8);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->delta, Vec2(30, 0));
    EXPECT_EQ(b->delta, Vec2(0, -40));
    EXPECT_EQ(b->pressPosition, Vec2(500, 100));
    EXPECT_FALSE(a->down);
    EXPECT_TRUE(a->held && b->held);
}
