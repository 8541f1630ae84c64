/*
 * Checks coroutine routines started on a behaviour by logging every step with its frame number and
 * comparing the log with the order expected. The small coroutines at the top each wait in one way,
 * and the tests start them in a TestWorld and step it frame by frame. All of them write to one
 * shared Log, as do the frame hooks of Runner, so the log shows where a resume falls between the
 * hooks. Several tests clear it after a warm-up frame, so that the expected lists hold only what
 * follows. A Guard in a coroutine body turns the destruction of its frame into a log line too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Runtime.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// Logs the frame at which each step of a routine runs, and marks the moments around it.
class Runner : public Behaviour {
public:
    void OnFrame() override { Log().Add("OnFrame " + std::to_string(Time::FrameCount())); }
    void OnAfterFrame() override { Log().Add("OnAfterFrame " + std::to_string(Time::FrameCount())); }
};

// The frame number is read when this is called. An expectation that uses it therefore matches only
// an entry logged in the current frame, and has to be evaluated before the next one runs.
std::string At(const std::string& what) { return what + " " + std::to_string(Time::FrameCount()); }

// Logs when the routine frame holding it is destroyed, whether the body ended or not.
struct Guard {
    std::string name;
    // Locals of a coroutine die when its body runs off the end, or when the suspended coroutine is
    // destroyed, so this line is logged in both cases.
    ~Guard() { Log().Add(name + " freed"); }
};

// With n = 2 this logs begin, then frame twice, and end in the same frame as the last of them,
// since nothing waits between the two.
Routine WaitFrames(int n) {
    Guard g{"frames"};
    Log().Add(At("begin"));
    for (int i = 0; i < n; ++i) {
        co_await NextFrame{};
        Log().Add(At("frame"));
    }
    Log().Add(At("end"));
}

Routine EndOfFrameOnce() {
    co_await EndOfFrame{};
    Log().Add(At("end of frame"));
}

Routine Scaled(float seconds) {
    co_await WaitSeconds{seconds};
    Log().Add(At("scaled"));
}

Routine Real(float seconds) {
    co_await WaitRealSeconds{seconds};
    Log().Add(At("real"));
}

Routine ChildThatWaits() {
    Guard g{"child"};
    Log().Add(At("child begin"));
    co_await NextFrame{};
    Log().Add(At("child end"));
}

Routine ChildThatReturnsAtOnce() {
    Log().Add(At("child ran"));
    co_return;
}

// With childWaits false the child returns without suspending. The branch thus chooses whether the
// parent is itself held up at the co_await.
Routine Parent(bool childWaits) {
    Guard g{"parent"};
    Log().Add(At("parent begin"));
    if (childWaits) co_await ChildThatWaits();
    else co_await ChildThatReturnsAtOnce();
    Log().Add(At("parent resumed"));
    co_await NextFrame{};
    Log().Add(At("parent end"));
}

// The body has no way out, so "forever freed" can only come from destroying the coroutine while it
// is suspended.
Routine Forever() {
    Guard g{"forever"};
    for (;;) {
        co_await NextFrame{};
        Log().Add(At("tick"));
    }
}

// Ticks every frame; on its second tick it stops every routine of its behaviour.
Routine StopsAllOnSecondTick(Behaviour* self) {
    Guard g{"stopper"};
    for (int tick = 1;; ++tick) {
        co_await NextFrame{};
        Log().Add(At("stopper tick"));
        // This stops the very coroutine that is running. A coroutine may be destroyed only while
        // suspended, so its own frame has to outlive the call, and the test expects "stopper
        // freed" as the last entry.
        if (tick == 2) self->StopAllRoutines();
    }
}

// Keeps two frames alive at once, the outer one suspended on the inner one, to show the order in
// which a nested pair is freed.
Routine ForeverInChild() {
    Guard g{"outer"};
    co_await Forever();
}

}  // namespace

TEST(Routine, RunsToFirstWaitAtOnceThenOncePerFrameAfterTheFrameStep) {
    TestWorld world;
    auto& r = world.Spawn<Runner>("r");
    world.Frame();  // frame 1
    Log().Clear();
    r.StartRoutine(WaitFrames(2));
    // No frame has run since the start, so "begin" was logged inside StartRoutine itself.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"begin 1"}));
    world.RunFrames(3);
    // The waits of n = 2 end in frames 2 and 3, each between the two hooks. The guard is freed in
    // frame 3, right after "end", and frame 4 shows the hooks alone.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"begin 1", "OnFrame 2", "frame 2", "OnAfterFrame 2", "OnFrame 3",
                                                          "frame 3", "end 3", "frames freed", "OnAfterFrame 3", "OnFrame 4",
                                                          "OnAfterFrame 4"}));
}

TEST(Routine, EndOfFrameResumesAfterTheAfterFrameStepOfTheSameFrame) {
    TestWorld world;
    auto& r = world.Spawn<Runner>("r");
    world.Frame();
    Log().Clear();
    r.StartRoutine(EndOfFrameOnce());
    world.Frame();
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"OnFrame 2", "OnAfterFrame 2", "end of frame 2"}));
}

TEST(Routine, WaitsFollowScaledOrRealTime) {
    struct Case {
        float timeScale;
        bool real;
        int frames;  // 60 frames a second; -1: never within 300 frames
    };
    // One second at 60 frames a second takes 60 frames. At half scale each frame counts 1/120 s,
    // hence 120 frames, and at scale 0 scaled time stands still. The real waits take 60 frames at
    // every scale.
    constexpr Case kCases[] = {
        {1.0f, false, 60}, {0.5f, false, 120}, {0.0f, false, -1}, {1.0f, true, 60}, {0.5f, true, 60}, {0.0f, true, 60},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + (c.real ? " real" : " scaled"));
        TestWorld world;
        auto& r = world.Spawn<Runner>("r");
        Time::SetTimeScale(c.timeScale);
        world.Frame();
        Log().Clear();
        int64_t started = Time::FrameCount();
        r.StartRoutine(c.real ? Real(1.0f) : Scaled(1.0f));
        const std::string what = c.real ? "real" : "scaled";
        int firedAfter = -1;
        // The longest finite case needs 120 frames, so firedAfter still at -1 after 300 means that
        // the wait never ended.
        for (int i = 1; i <= 300 && firedAfter < 0; ++i) {
            world.Frame(1.0 / 60.0);
            if (Log().Contains(At(what))) firedAfter = static_cast<int>(Time::FrameCount() - started);
        }
        EXPECT_EQ(firedAfter, c.frames);
        // The time scale is global and outlives this world, so it is put back before the next case
        // or test.
        Time::SetTimeScale(1.0f);
    }
}

TEST(Routine, ParentContinuesWhenItsChildEnds) {
    TestWorld world;
    auto& r = world.Spawn<Runner>("r");
    world.Frame();
    Log().Clear();
    r.StartRoutine(Parent(true));
    world.RunFrames(3);
    // Drops the OnFrame and OnAfterFrame lines. A search with rfind from position 0 can match only
    // at the start of the string, so it acts as a prefix test.
    std::vector<std::string> steps;
    for (auto& e : Log().Entries())
        if (e.rfind("On", 0) != 0) steps.push_back(e);
    // The child's end, the release of its locals and the parent's next step all fall in frame 2:
    // handing control back costs no extra frame. The parent's own wait then ends in frame 3.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent begin 1", "child begin 1", "child end 2", "child freed",
                                               "parent resumed 2", "parent end 3", "parent freed"}));
}

TEST(Routine, ChildThatNeverWaitsLetsItsParentGoOnAtOnce) {
    TestWorld world;
    auto& r = world.Spawn<Runner>("r");
    world.Frame();
    Log().Clear();
    r.StartRoutine(Parent(false));
    // All three lines carry frame 1, because a child that never suspends gives the parent nothing
    // to wait for.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"parent begin 1", "child ran 1", "parent resumed 1"}));
    world.Frame();
    EXPECT_TRUE(Log().Contains("parent end 2"));
    EXPECT_EQ(Log().Count("parent freed"), 1);
}

TEST(Routine, EndsWithItsBehaviourAndRunsTheDestructorsOfItsFrames) {
    struct Case {
        const char* how;
        bool nested;
    };
    constexpr Case kCases[] = {{"destroy behaviour", false}, {"destroy object", false}, {"deactivate object", false},
                               {"deactivate parent", false},  {"destroy behaviour", true}, {"deactivate object", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.how) + (c.nested ? " nested" : ""));
        Log().Clear();
        TestWorld world;
        // The extra level lets one case deactivate the object through its parent, without calling
        // SetActive on the object itself.
        auto& parent = world.Create("parent");
        auto& o = world.Create("o", &parent.GetTransform());
        auto& r = o.AddComponent<Runner>();
        world.Frame();
        r.StartRoutine(c.nested ? ForeverInChild() : Forever());
        world.RunFrames(2);
        const std::string how = c.how;
        if (how == "destroy behaviour") world.GetScene().Destroy(r);
        else if (how == "destroy object") world.GetScene().Destroy(o);
        else if (how == "deactivate object") o.SetActive(false);
        else parent.SetActive(false);
        // The frames are freed at once, innermost first, not at the next resume.
        if (c.nested) EXPECT_EQ(Log().IndexOf("forever freed") + 1, Log().IndexOf("outer freed"));
        else EXPECT_EQ(Log().Count("forever freed"), 1);
        // From here on a "tick" line could only come from a routine that was resumed after its
        // end.
        Log().Clear();
        world.RunFrames(3);
        for (auto& e : Log().Entries()) EXPECT_NE(e.rfind("tick", 0), 0u) << e;
    }
}

TEST(Routine, DisabledBehaviourLosesItsRoutinesWhenItsObjectIsDeactivated) {
    TestWorld world;
    auto& o = world.Create("o");
    auto& r = o.AddComponent<Runner>();
    world.Frame();
    r.StartRoutine(Forever());
    r.SetEnabled(false);  // routines keep running on a disabled behaviour
    world.Frame();
    EXPECT_TRUE(Log().Contains(At("tick")));
    // The behaviour is already disabled here, so its routines have to end with the deactivation of
    // the object, not with a change of the behaviour's own enabled state.
    o.SetActive(false);
    EXPECT_EQ(Log().Count("forever freed"), 1);
    // Activating the object again must not bring the old routine back.
    o.SetActive(true);
    Log().Clear();
    world.RunFrames(3);
    for (auto& e : Log().Entries()) EXPECT_NE(e.rfind("tick", 0), 0u) << e;
}

TEST(Routine, StartOnInactiveObjectDoesNothing) {
    TestWorld world;
    auto& o = world.Create("o");
    auto& r = o.AddComponent<Runner>();
    o.SetActive(false);
    r.StartRoutine(WaitFrames(1));
    world.RunFrames(2);
    // The log lacks "begin" and also "frames freed": the body never ran, so its Guard was never
    // made.
    EXPECT_TRUE(Log().Entries().empty());
    EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u);
}

TEST(Routine, SceneUnloadFreesWaitingRoutines) {
    Log().Clear();
    {
        TestWorld world;
        auto& r = world.Spawn<Runner>("r");
        world.Frame();
        // A wait of 100 s cannot end within the test, so the unload meets one routine waiting on
        // time and one waiting for the next frame.
        r.StartRoutine(Real(100.0f));
        r.StartRoutine(Forever());
        world.runtime.LoadEmptyScene("Next");
        // Checked inside the block, while the world still exists, so the release must come from
        // the scene change and not from the world's destructor.
        EXPECT_EQ(Log().Count("forever freed"), 1);
        EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u);
    }
}

TEST(Routine, StopAllRoutinesEndsTheCallerAndTheRoutinesDueInTheSameFrame) {
    TestWorld world;
    auto& r = world.Spawn<Runner>("r");
    world.Frame();  // frame 1
    // The stopper is started first and is resumed first in each frame. That puts the other routine
    // behind the stop in frame 3, although it was due in that frame.
    r.StartRoutine(StopsAllOnSecondTick(&r));
    r.StartRoutine(Forever());
    // Runs frames 2 to 6. The stop falls in frame 3, which leaves three frames for a surviving
    // routine to show itself.
    world.RunFrames(5);
    std::vector<std::string> steps;
    for (auto& e : Log().Entries())
        if (e.rfind("On", 0) != 0) steps.push_back(e);
    // The second routine was due in the same frame but after the stop: it never ticks again.
    EXPECT_EQ(steps, (std::vector<std::string>{"stopper tick 2", "tick 2", "stopper tick 3", "forever freed",
                                               "stopper freed"}));
    EXPECT_EQ(RoutineScheduler::Instance().WaitingCount(), 0u);
}
