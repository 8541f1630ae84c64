// The scene's time scale and physics step: normal speed set on creation, slow motion on and off,
// and the slow-motion action's real-time stretch.

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "framework/services/SlowMotionAction.h"
#include "framework/services/TimeManager.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;
using engine::Time;

namespace {

// Time scale and physics step are global and outlive a scene, so the tests set them or rely on a
// newly built manager to do so.
class TimeManagerTest : public testing_support::SceneFlowFixture {
protected:
    // A scene with a manager (normal speed `timeScale`, default slowdown) and a slow-motion action.
    void Build(float timeScale = 1, float delayToStart = 0.5f, float slowTime = 1) {
        LoadBuilt([=](engine::Scene& scene) {
            auto& o = scene.CreateObject("Time");
            o.AddComponent<TimeManager>().timeScale = timeScale;
            auto& slow = scene.CreateObject("Slow").AddComponent<SlowMotionAction>();
            slow.delayToStart = delayToStart;
            slow.slowTime = slowTime;
        });
    }
    TimeManager& Manager() { return *Find<TimeManager>(); }
    SlowMotionAction& Action() { return *Find<SlowMotionAction>(); }
    // Frames of 10 real milliseconds, so real-time waits end close to where they are due.
    void RunReal(double seconds) { runtime.RunSeconds(seconds, 0.01); }
    // Slow motion scales the step along with time: 0.02 × 0.5 = 0.01, which at half speed still
    // means one physics step per 0.02 real seconds.
    static bool Normal() { return Time::TimeScale() == 1.0f && Time::FixedDeltaTime() == 0.02f; }
    static bool Slowed() { return Time::TimeScale() == 0.5f && Time::FixedDeltaTime() == 0.01f; }
};

}  // namespace

TEST_F(TimeManagerTest, CreationSetsTheScenesSpeedAndRecordsTheStep) {
    // Starts from a speed that is neither the default nor the scene's, so 0.8 can only have come
    // from the manager.
    Time::SetTimeScale(0.3f);
    Time::SetFixedDeltaTime(0.02f);
    Build(0.8f);
    EXPECT_EQ(Time::TimeScale(), 0.8f);
    EXPECT_EQ(Manager().originalTimeScale, 0.8f);
    EXPECT_EQ(Manager().originalFixedDeltaTimeScale, 0.02f);
}

TEST_F(TimeManagerTest, SlowMotionScalesTimeAndStepAndStoppingRestoresBoth) {
    Build();
    TimeManager& m = Manager();
    m.StopSlowMotion();
    EXPECT_TRUE(Normal()) << "stopping without slow motion changes nothing";
    // A speed that is neither normal nor slowed would expose a stop that writes a value when there
    // is nothing to undo.
    Time::SetTimeScale(0.7f);
    m.StopSlowMotion();
    EXPECT_EQ(Time::TimeScale(), 0.7f) << "stopping without slow motion changes nothing";
    Time::SetTimeScale(1);

    m.ActiveSlowMotion();
    EXPECT_TRUE(m.isActive);
    EXPECT_TRUE(Slowed());
    // Scaling the current step instead of the recorded one would give 0.005 here.
    m.ActiveSlowMotion();
    EXPECT_TRUE(Slowed()) << "applying it again does not compound the step";
    m.StopSlowMotion();
    EXPECT_FALSE(m.isActive);
    EXPECT_TRUE(Normal());
}

TEST_F(TimeManagerTest, TheActionWaitsGameTimeThenSlowsForRealSeconds) {
    Build(1, 0.5f, 1);
    Action().Execute();
    RunReal(0.45);
    EXPECT_TRUE(Normal()) << "still waiting out the delay";
    // Now at about 0.55 seconds, just past the 0.5 delay.
    RunReal(0.1);
    ASSERT_TRUE(Slowed());
    double gameAtStart = Time::CurrentTime();
    // Slow motion began near 0.5 and lasts one real second, so 1.45 is still inside it. Game time
    // gains 0.9 × 0.5 = 0.45, give or take a frame.
    RunReal(0.9);
    EXPECT_TRUE(Slowed());
    EXPECT_NEAR(Time::CurrentTime() - gameAtStart, 0.45, 0.011) << "real seconds at half speed";
    // Reaches about 1.6, past the end due near 1.5.
    RunReal(0.15);
    EXPECT_TRUE(Normal());
    EXPECT_FALSE(Manager().isActive);
}

TEST_F(TimeManagerTest, NormalSpeedReturnsAfterTheRealStretchEvenWhileThePauseHoldsGameTime) {
    Build(1, 0, 1);
    Action().Execute();
    // With no delay, a single frame is enough for the action to slow time.
    Frame();
    ASSERT_TRUE(Slowed());
    Time::SetTimeScale(0);  // paused: game time stands still
    RunReal(1.1);
    EXPECT_TRUE(Normal()) << "the stretch counts real seconds, so a pause does not hold slow motion on";
}

TEST_F(TimeManagerTest, OverlappingStretchesEndWhenTheFirstOneDoes) {
    Build(1, 0, 1);
    Action().Execute();
    Frame();
    RunReal(0.5);
    Action().Execute();
    Frame();
    ASSERT_TRUE(Slowed());
    // The first stretch began near 0 and the second near 0.5, so at about 1.1 the first is over
    // while the second still has some 0.4 seconds to go.
    RunReal(0.6);
    EXPECT_TRUE(Normal()) << "the first stretch's end restores normal speed, cutting the second short";
    // A marker speed: had the second stretch's end, due near 1.5, restored anything, this value
    // would be overwritten.
    Time::SetTimeScale(0.25f);
    RunReal(0.6);
    EXPECT_EQ(Time::TimeScale(), 0.25f) << "the second stretch's stop finds nothing to undo";
}

TEST_F(TimeManagerTest, AStretchCutOffLeavesTimeSlowedButTheNextSceneGetsANormalStep) {
    Build(1, 0, 1);
    Action().Execute();
    Frame();
    ASSERT_TRUE(Slowed());
    ActiveScene().Destroy(Action());
    RunReal(1.5);
    EXPECT_TRUE(Slowed()) << "the routine ended with its component: nothing restored normal speed";

    // The global step is still 0.01 at this point. Recording that as normal would halve the
    // physics step for the new scene, so 0.02 must be both recorded and in force.
    Build(0.9f);
    EXPECT_EQ(Time::TimeScale(), 0.9f);
    EXPECT_EQ(Manager().originalFixedDeltaTimeScale, 0.02f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
}
