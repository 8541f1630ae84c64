/*
 * Checks single tweens: their values per frame, delays, loops, pausing, scaled and real time,
 * killing, and what becomes of them when a target, a linked owner or the scene goes away. The
 * tests create tweens through the static factories, advance a TweenWorld by chosen steps, and look
 * at values caught by lambdas or written to transforms. A Tween is only a handle, so several tests
 * go on using one after its tween has ended and expect nothing to happen. Unless a test sets an
 * ease, the expected values follow out-quad, 1 - (1 - p)^2. The last test runs without any tween
 * system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenWorld.h"

using namespace engine;
using testing_support::Log;
using tween_test::TweenWorld;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The time scale is global, and some tests finish with it changed, so it is restored here for
    // whichever test comes next.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    TweenWorld w;
};

// Allows for the rounding that comes from converting between world and parent space. Values
// written directly are compared exactly elsewhere.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Starts tweens from its own frame step, as gameplay does.
class Starter : public Behaviour {
public:
    // The tween's setter writes through this pointer, so it must be set before the first frame,
    // and the vector must outlive the tween.
    std::vector<float>* steps = nullptr;
    // Lets the tween be started only once. A test that needs just a plain component sets it
    // beforehand, and then nothing is started at all.
    bool done = false;
    void OnFrame() override {
        if (done) return;
        done = true;
        Tween::Float(1, 0, 1, [this](float v) { steps->push_back(v); });
    }
};

}  // namespace

TEST_F(TweenTest, FloatStepsOncePerFrameFollowingOutQuadAndEndsOnTheExactValue) {
    struct Case {
        float from, to, seconds;
        double frame;
        int steps;
    };
    // The step count is the duration over the frame time, rounded up: 0.8 s at 1/60 s gives 48. In
    // the last case 1 s at 0.3 s needs 4 steps, the fourth reaching 1.2 s and being held at the
    // end value.
    constexpr Case kCases[] = {
        {0.8f, 0.0f, 0.8f, 1.0 / 60, 48}, {1.0f, 3.0f, 1.0f, 0.02, 50}, {5.0f, -2.0f, 0.3f, 1.0 / 30, 9}, {2.0f, 7.0f, 1.0f, 0.3, 4}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.frame));
        std::vector<float> steps;
        int completions = 0;
        Tween t = Tween::Float(c.from, c.to, c.seconds, [&](float v) { steps.push_back(v); }).OnComplete([&] {
            ++completions;
            // The last value has already been delivered when the completion callback runs.
            EXPECT_EQ(steps.size(), static_cast<size_t>(c.steps));
        });
        // Five frames more than needed, to show that neither a step nor a completion comes late.
        for (int i = 0; i < c.steps + 5; ++i) w.Frame(c.frame);
        // The values are read by index below, so a wrong count has to end the test here.
        ASSERT_EQ(steps.size(), static_cast<size_t>(c.steps));
        for (int i = 0; i + 1 < c.steps; ++i) {
            // Step i comes after i + 1 frames. In the second case the first step has p = 0.02 and
            // expects 1 + 2 * (1 - 0.98 * 0.98) = 1.0792. The last step is left out of the loop
            // because it must match exactly.
            double p = (i + 1) * c.frame / c.seconds;
            double expected = c.from + (c.to - c.from) * (1 - (1 - p) * (1 - p));
            EXPECT_NEAR(steps[i], expected, 1e-4) << "step " << i;
        }
        EXPECT_EQ(steps.back(), c.to);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, DrainOfT0SecondsFollowsTheSquareLaw) {
    // T0 x (1 - tau/T0)^2: a quarter of two seconds is left after one, a sixteenth after 1.5.
    float value = -1;
    Tween::Float(2, 0, 2, [&](float v) { value = v; });
    w.RunFrames(4, 0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    w.RunFrames(2, 0.25);
    EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenTest, TweenStartedDuringAFrameFirstStepsInTheNext) {
    std::vector<float> steps;
    w.world.Spawn<Starter>("starter").steps = &steps;
    // The tween is created in the middle of this frame, and the frame's 0.25 s is not credited to
    // it. Otherwise the first value would already appear here.
    w.Frame(0.25);
    EXPECT_TRUE(steps.empty());
    w.Frame(0.25);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 1 - 0.4375f);  // a quarter second of out-quad from 1 to 0
}

TEST_F(TweenTest, TransformTweensDefaultToOutQuad) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    Tween::Move(t, {4, 0, 0}, 1);
    Tween::Scale(t, {3, 3, 3}, 1);
    w.RunFrames(2, 0.25);
    // Half way in time out-quad has covered 0.75 of the distance: 4 * 0.75 = 3 for the position
    // and 1 + 2 * 0.75 = 2.5 for the scale.
    EXPECT_NEAR(t.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(t.LocalScale().y, 2.5f, 1e-5f);
    w.RunFrames(2, 0.25);
    EXPECT_EQ(t.Position(), Vec3(4, 0, 0));
    EXPECT_EQ(t.LocalScale(), Vec3(3, 3, 3));
}

TEST_F(TweenTest, MoveIsInWorldSpaceAndLocalMoveInTheParents) {
    auto& parent = w.Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& a = w.world.Create("a", &parent.GetTransform());
    auto& b = w.world.Create("b", &parent.GetTransform());
    // Both children get the same numbers under a parent at x = 10. The first ends at x = 1 in the
    // world, the second at 1 inside its parent and so at 11 in the world.
    Tween::Move(a.GetTransform(), {1, 2, 3}, 0.5f);
    Tween::LocalMove(b.GetTransform(), {1, 2, 3}, 0.5f);
    w.RunFrames(2, 0.25);
    ExpectNear(a.GetTransform().Position(), {1, 2, 3});
    EXPECT_EQ(b.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    ExpectNear(b.GetTransform().Position(), {11, 2, 3});
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    Tween::Move(t, {10, 0, 0}, 1).SetDelay(1).SetEase(Ease::Linear).OnStart([&] { w.Note("start"); });
    w.RunFrames(3, 0.25);
    EXPECT_EQ(t.Position(), Vec3(0, 0, 0));
    t.SetPosition({6, 0, 0});  // moved while the tween waits
    w.Frame(0.25);
    EXPECT_TRUE(Log().Contains("start 4"));
    // The delay ends exactly on this frame, so the tween has begun but none of its own second has
    // passed.
    EXPECT_EQ(t.Position(), Vec3(6, 0, 0));
    w.RunFrames(2, 0.25);
    // Half of the way from 6 to 10 is 8. A start value read at creation would have given 5.
    EXPECT_FLOAT_EQ(t.Position().x, 8.0f);
}

TEST_F(TweenTest, TimeScaleStretchesScaledTweensAndNotRealTimeOnes) {
    struct Case {
        float timeScale;
        bool realTime;
        int frames;  // to finish a one-second tween at 60 frames a second; -1: never
    };
    constexpr Case kCases[] = {{1, false, 60}, {0.5f, false, 120}, {0, false, -1}, {0.5f, true, 60}, {0, true, 60}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.timeScale) + (c.realTime ? " real" : " scaled"));
        Time::SetTimeScale(c.timeScale);
        int steps = 0;
        int finishedAfter = -1;
        float last = -1;
        // Declared outside the loop because the completion callback reads it by reference. During
        // the nth frame it holds n.
        int frames = 0;
        Tween::Float(0, 1, 1, [&](float v) { ++steps; last = v; })
            .SetUpdate(c.realTime)
            .OnComplete([&] { finishedAfter = frames; });
        // The slowest case that finishes takes 120 frames, so 300 frames without completion count
        // as never.
        for (frames = 1; frames <= 300 && finishedAfter < 0; ++frames) w.Frame(1.0 / 60);
        EXPECT_EQ(finishedAfter, c.frames);
        if (c.frames < 0) {
            EXPECT_LE(steps, 1);  // at most the start value: nothing moves while paused
            EXPECT_LE(last, 0.0f);
        }
        // The tween of the case that never finishes is still active and refers to locals of this
        // iteration, so it must go before they do.
        w.tweens.KillAll();
    }
}

TEST_F(TweenTest, PausedGameFreezesGameplayTweensWhileRealTimeCallsStillFire) {
    auto& o = w.Create("o");
    Tween::Move(o.GetTransform(), {1, 0, 0}, 1);
    w.Frame(0.25);
    Vec3 frozen = o.GetTransform().Position();
    Time::SetTimeScale(0);
    // No SetUpdate is called here, so firing at time scale 0 shows that delayed calls run on real
    // time by default.
    Tween::DelayedCall(0.5f, [&] { w.Note("notice"); });
    w.RunFrames(60, 1.0 / 60);
    EXPECT_EQ(o.GetTransform().Position(), frozen);
    EXPECT_TRUE(Log().Contains("notice 31"));  // created after frame 1, due 30 frames later
    Time::SetTimeScale(1);
    // The move still has 0.75 s to go, and one second of frames at normal scale covers that.
    w.RunFrames(60, 1.0 / 60);
    EXPECT_EQ(o.GetTransform().Position(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, DelayedCallFiresOnceOnItsFrame) {
    struct Case {
        float seconds;
        double frame;
        int firesAfter;
    };
    // The call fires on the first frame that reaches its time: 0.3 s at 0.25 s a frame needs 2
    // frames. A delay of 0 still waits for the next frame.
    constexpr Case kCases[] = {{0.2f, 1.0 / 60, 12}, {0.5f, 1.0 / 60, 30}, {1.0f, 0.02, 50}, {0.0f, 1.0 / 60, 1}, {0.3f, 0.25, 2},
                               {1.0f, 2.0, 1}};  // a 2 s hitch: real time is not clipped
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.frame));
        std::vector<int> fired;
        int frame = 0;
        Tween call = Tween::DelayedCall(c.seconds, [&] { fired.push_back(frame); });
        EXPECT_TRUE(call.IsRunning());
        for (frame = 1; frame <= c.firesAfter + 10; ++frame) w.Frame(c.frame);
        // Comparing the whole list checks the frame and also that the call came just once in the
        // ten extra frames.
        EXPECT_EQ(fired, std::vector<int>{c.firesAfter});
        EXPECT_FALSE(call.IsRunning());
    }
}

TEST_F(TweenTest, AHitchMovesRealTimeByTheWallClockAndGameTimeByTheLongestStep) {
    float real = 0, scaled = 0;
    Tween::Float(0, 1, 1, [&](float v) { real = v; }).SetUpdate(true).SetEase(Ease::Linear);
    Tween::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    w.Frame();
    w.Frame(2.0);
    EXPECT_EQ(real, 1.0f);
    // Game time counts the normal frame in full but takes no more than the maximum delta from the
    // 2 s one. The real-time tween has received over 2 s and is finished.
    EXPECT_NEAR(scaled, 1.0f / 60 + Time::MaximumDeltaTime(), 1e-5f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompletingJumpsToTheEnd) {
    struct Case {
        bool complete;
        float expectedValue;
        int completions;
    };
    // A plain kill at 0.25 s leaves the value at 1 - 0.75 * 0.75 = 0.4375 and reports no
    // completion.
    constexpr Case kCases[] = {{false, 0.4375f, 0}, {true, 1.0f, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.complete ? "complete" : "plain");
        float value = -1;
        int steps = 0, completions = 0;
        Tween t = Tween::Float(0, 1, 1, [&](float v) { value = v; ++steps; }).OnComplete([&] { ++completions; });
        w.Frame(0.25);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FLOAT_EQ(value, c.expectedValue);
        int stepsAtKill = steps;
        t.Kill(true);  // a killed handle does nothing
        w.RunFrames(8, 0.25);
        EXPECT_EQ(steps, stepsAtKill);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItFirst) {
    auto& o = w.Create("o");
    Tween t = Tween::Scale(o.GetTransform(), {2, 2, 2}, 1)
                  .SetDelay(5)
                  .OnStart([&] { w.Note("start"); })
                  .OnComplete([&] { w.Note("complete"); });
    w.Frame(0.25);
    // The delay of 5 s is cut short in frame 1. The start still has to happen first, as it is then
    // that the scale to begin from is read.
    t.Kill(true);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"start 1", "complete 1"}));
    EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, KillByTargetTakesEveryTweenOnThatTransformOnly) {
    auto& a = w.Create("a");
    auto& b = w.Create("b");
    int completions = 0;
    Tween::Scale(a.GetTransform(), {2, 2, 2}, 1).OnComplete([&] { ++completions; });
    Tween::Move(a.GetTransform(), {5, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tween other = Tween::Move(b.GetTransform(), {5, 0, 0}, 1);
    int tagged = 0;
    // A float tween moves no transform by itself. SetTarget ties it to one, so the kill by target
    // finds it too.
    Tween::Float(0, 1, 1, [&](float) { ++tagged; }).SetTarget(&a.GetTransform());
    w.Frame(0.25);
    // Scale, move and tagged float make three. Only two completions follow, because the float has
    // no completion callback.
    EXPECT_EQ(Tween::Kill(&a.GetTransform(), true), 3);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(a.GetTransform().Position(), Vec3(5, 0, 0));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tween::Kill(&a.GetTransform()), 0);
    // The tween on the other transform is still active here, and a null target does not match it.
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilently) {
    auto& o = w.Create("o");
    int completions = 0;
    Tween t = Tween::Move(o.GetTransform(), {8, 0, 0}, 1).OnComplete([&] { ++completions; });
    w.Frame(0.25);
    Vec3 at = o.GetTransform().Position();
    w.world.GetScene().Destroy(o);
    w.RunFrames(8, 0.25);
    EXPECT_EQ(o.GetTransform().Position(), at);  // memory is kept until the scene unloads
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    // The tween is already dead, so even asking for completion must not run the callback.
    t.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, LinkedComponentOrObjectStopsATweenWhenDestroyed) {
    auto& owner = w.world.Spawn<Starter>("owner");
    // Keeps the component from starting its own tween, which would write through a null pointer
    // here and spoil the count of active tweens at the end.
    owner.done = true;
    int steps = 0, calls = 0;
    // One tween is linked to the component and the other to the object that holds it, so the two
    // can be ended separately.
    Tween::Float(0, 1, 1, [&](float) { ++steps; }).SetLink(owner);
    Tween::DelayedCall(0.5f, [&] { ++calls; }).SetLink(owner.Object());
    w.Frame(0.25);
    EXPECT_EQ(steps, 1);
    w.world.GetScene().Destroy(owner);  // the component only: its object lives on
    // Together with the first frame this makes 0.75 s, enough for the call on the living object to
    // fire at 0.5 s, while the float stays at its single step.
    w.RunFrames(2, 0.25);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(calls, 1);
    Tween::DelayedCall(0.5f, [&] { ++calls; }).SetLink(owner.Object());
    w.world.GetScene().Destroy(owner.Object());
    // Runs a full second, well past the 0.5 s of the second call, which was lost with its object.
    w.RunFrames(4, 0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, SceneUnloadKillsEveryTween) {
    auto& o = w.Create("o");
    int calls = 0;
    Tween move = Tween::Move(o.GetTransform(), {1, 0, 0}, 1).OnComplete([&] { ++calls; });
    Tween call = Tween::DelayedCall(0.1f, [&] { ++calls; });
    // Only 0.05 s pass, so the call due at 0.1 s is still pending when the scene goes.
    w.Frame(0.05);
    w.world.runtime.LoadEmptyScene("Next");
    // Checked before another frame runs, so the tweens must be gone as soon as the scene has
    // changed.
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    w.RunFrames(10, 0.25);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
    // The drain pattern: the last step kills its own tween, which then never completes; a
    // delayed call schedules the next one from inside itself.
    Tween drain;
    int completions = 0;
    // The handle is declared beforehand so that the setter can reach it by reference. The value
    // gets to 0 only in the last step, so the kill falls between that step and the completion it
    // prevents.
    drain = Tween::Float(1, 0, 0.5f, [&](float v) {
                if (v <= 0) drain.Kill();
            }).OnComplete([&] { ++completions; });
    Tween::DelayedCall(0.25f, [&] {
        w.Note("first");
        Tween::DelayedCall(0.5f, [&] { w.Note("second"); });
    });
    w.RunFrames(6, 0.25);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(drain.IsActive());
    // The inner call is created during frame 1 and counts its 0.5 s from there, so it fires two
    // frames later, in frame 3.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"first 1", "second 3"}));
}

TEST_F(TweenTest, CompletingInsideItsOwnStepDoesNotRecurse) {
    int steps = 0, completions = 0;
    Tween t;
    t = Tween::Float(0, 10, 1, [&](float) {
            ++steps;
            // Completing normally delivers the end value through the setter, and that is this very
            // function. The count of one step shows that it is not entered again, while completion
            // is still reported once.
            t.Kill(true);
        }).OnComplete([&] { ++completions; });
    w.RunFrames(3, 0.25);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        float atHalfOfSecondLoop, atEnd;
    };
    // At 1.5 s a linear tween is at 5 in either direction, so the end value is what tells the
    // types apart. Two yoyo passes end back on 0, three end on 10.
    constexpr Case kCases[] = {{2, LoopType::Restart, 5, 10}, {2, LoopType::Yoyo, 5, 0}, {3, LoopType::Yoyo, 5, 10}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        float value = -1;
        int completions = 0;
        Tween::Float(0, 10, 1, [&](float v) { value = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        w.RunFrames(6, 0.25);
        EXPECT_FLOAT_EQ(value, c.atHalfOfSecondLoop);
        // Counts the frames for all loops again on top of the six already run, so the tween is
        // long finished when the end is checked.
        w.RunFrames(4 * c.loops, 0.25);
        EXPECT_EQ(value, c.atEnd);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilCompletedByHand) {
    float value = -1;
    int completions = 0;
    Tween t = Tween::Float(0, 10, 1, [&](float v) { value = v; }).SetLoops(-1).OnComplete([&] { ++completions; });
    // After 10.5 s the tween is in the middle of its eleventh pass, so the 10 expected after the
    // kill has to come from the jump to the end.
    w.RunFrames(42, 0.25);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completions, 0);
    t.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LookAtTurnsToFaceThePointFromWhereTheTransformStands) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    t.SetPosition({1, 0, 1});
    Tween::LookAt(t, {1, 0, 5}, 0.5f);
    t.SetEulerAngles({0, 90, 0});  // the start rotation is read when the tween starts
    w.Frame(0.25);
    float mid = t.EulerAngles().y;
    // The turn goes from 90 degrees to 0. Had the rotation been read at creation, the object would
    // already have faced the point and the angle would stay near 0.
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 89.0f);
    w.Frame(0.25);
    EXPECT_NEAR(Vec3::Angle(t.Forward(), Vec3::Forward()), 0.0f, 0.05f);

    Quat before = t.Rotation();
    // The direction to its own position has no length, so there is nothing to turn towards and the
    // rotation must be kept.
    Tween::LookAt(t, t.Position(), 0.5f);  // no direction to face
    w.RunFrames(2, 0.25);
    EXPECT_NEAR(Quat::Angle(t.Rotation(), before), 0.0f, 0.01f);
}

TEST_F(TweenTest, PunchSwingsBothWaysOnThePunchedAxesAndSettlesOnItsRestScale) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    float highest = 1, lowest = 1;
    bool zMoved = false;
    int completions = 0;
    Tween::PunchScale(t, {0.2f, 0.2f, 0}, 1, 10, 1)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            highest = std::max(highest, t.LocalScale().x);
            lowest = std::min(lowest, t.LocalScale().x);
            // The punch on z is 0, so z must stay exactly 1 and not merely close to it.
            zMoved |= t.LocalScale().z != 1.0f;
            EXPECT_EQ(t.LocalScale().x, t.LocalScale().y);
        })
        .OnComplete([&] { ++completions; });
    w.RunFrames(80, 1.0 / 80);
    // The peak is the rest scale plus the full punch, 1 + 0.2. The tolerance allows for a peak
    // that falls between two frames.
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_LT(lowest, 0.9f);
    EXPECT_FALSE(zMoved);
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ElasticityZeroPunchesOnlyOutwards) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    float lowest = 1;
    Tween::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1, 6, 0).OnUpdate([&] { lowest = std::min(lowest, t.LocalScale().x); });
    w.RunFrames(100, 0.01);
    // With 0 as the last argument the scale never swings below its rest value. The slack is for
    // rounding only.
    EXPECT_GE(lowest, 1.0f - 1e-6f);
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBackToTheCurrentOne) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    Tween::Scale(t, {0, 0, 0}, 1).From().SetDelay(0.5f);
    // No frame has run yet, so From itself applied the given scale at once, without waiting for
    // the delay.
    EXPECT_EQ(t.LocalScale(), Vec3(0, 0, 0));
    w.RunFrames(2, 0.25);
    // These two frames use up the delay of 0.5 s, so the way back to the old scale is only about
    // to begin.
    EXPECT_EQ(t.LocalScale(), Vec3(0, 0, 0));
    w.RunFrames(4, 0.25);
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, PausedTweenHoldsItsValueAndResumes) {
    float value = -1;
    Tween t = Tween::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    w.Frame(0.25);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsRunning());
    w.RunFrames(8, 0.25);
    // Two seconds pass while paused, longer than the whole tween, and none of that is made up
    // later: the next frame goes from 0.25 to 0.5.
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    w.Frame(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheirSystem) {
    Tween finished = Tween::DelayedCall(0, [] {});
    w.Frame();
    EXPECT_FALSE(finished.IsActive());
    // Every setter on a dead handle has to return something that can be chained further. The
    // callback given here must not run, not even through the completing kill.
    finished.SetEase(Ease::InBack).SetDelay(1).OnComplete([] { ADD_FAILURE(); }).Kill(true);
    EXPECT_EQ(finished.Duration(), 0.0f);

    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsRunning());

    // A slot reused by a later tween is not reachable through the old handle.
    Tween later = Tween::DelayedCall(1, [] {});
    // The finished tween's handle must not end the new one, even if both were given the same slot.
    finished.Kill();
    EXPECT_TRUE(later.IsActive());

    // Nor through a handle whose system is gone, whichever system the runtime has now.
    Tween orphan;
    // Takes the fixture's system out, so that the tween created below belongs to the second one.
    w.world.runtime.RemoveSystem(&w.tweens);
    {
        TweenSystem second;
        w.world.runtime.AddSystem(&second);
        // The call is still pending when its system is destroyed at the end of the block, and it
        // makes the test fail if it ever runs.
        orphan = Tween::DelayedCall(1, [] { ADD_FAILURE(); });
        EXPECT_TRUE(orphan.IsActive());
    }
    // The runtime has a working system again, so the orphan handle is checked while there is
    // another system it could be mistaken to belong to.
    w.world.runtime.AddSystem(&w.tweens);
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
}

TEST_F(TweenTest, FinishedTweensReturnTheirStorageToThePool) {
    auto& o = w.Create("o");
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) Tween::Move(o.GetTransform(), {1, 0, 0}, 0.1f);
        for (int i = 0; i < 50; ++i) Tween::DelayedCall(0.1f, [] {});
        w.RunFrames(2, 0.1);
    }
    EXPECT_EQ(w.tweens.ActiveCount(), 0u);
    // Twenty rounds create 2000 tweens, but no more than 100 live at a time. Storage that was not
    // given back after a round would push the capacity above that.
    EXPECT_LE(w.tweens.Capacity(), 100u);
}

TEST(TweenWithoutSystem, FactoriesReturnEmptyHandles) {
    // The clock is declared before the runtime that receives its address, so it is destroyed after
    // it. The test does not use the fixture, which would bring a tween system along.
    ManualClock clock;
    Runtime runtime(&clock);  // deliberately without a TweenSystem
    auto& o = runtime.LoadEmptyScene("bare").CreateObject("o");
    Tween t = Tween::Move(o.GetTransform(), {1, 0, 0}, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    // The frames show that no tween was kept anywhere behind the empty handle: the object stays
    // where it was.
    runtime.RunFrames(3);
    EXPECT_EQ(o.GetTransform().Position(), Vec3(0, 0, 0));
}
