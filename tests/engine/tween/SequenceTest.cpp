/*
 * Checks how a Sequence lays tweens, callbacks and pauses on one timeline and plays them as a
 * unit. The tests build a sequence, advance the TweenWorld by fixed steps, and compare the notes
 * in the shared Log, which end in a frame number, or the values the parts have written. With steps
 * of 0.25 s, frame n stands at n / 4 seconds, so the expected frame numbers can be read as times.
 * Later tests cover killing, looping, nesting, and who controls a part once a sequence has taken
 * it in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenWorld.h"

using namespace engine;
using testing_support::Log;
using tween_test::TweenWorld;

namespace {

// The test framework builds a new fixture for each test, so each one starts with its own world and
// tween system.
class SequenceTest : public ::testing::Test {
protected:
    // A float tween that logs its start and end with the frame number.
    Tween Step(const std::string& name, float seconds) {
        // The setter does nothing, as only the timing matters here. The name is captured by copy
        // because the callbacks run long after Step has returned.
        return Tween::Float(0, 1, seconds, [](float) {})
            .OnStart([this, name] { w.Note(name + " start"); })
            .OnComplete([this, name] { w.Note(name + " done"); });
    }
    TweenWorld w;
};

// Walks a transform to each target and back to where it stood, facing each target, the way a
// patrolling guard does.
Sequence Patrol(Transform& t, const std::vector<Vec3>& targets, float speed, float pause, TweenWorld& w) {
    Sequence seq = Sequence::Create();
    // The whole path is planned before anything moves, so the start of each leg is the previous
    // target and not the transform's position, which is still the first point.
    Vec3 previous = t.Position();
    for (Vec3 target : targets) {
        // The callbacks hold the world by reference, so it has to outlive the sequence, which
        // loops without end.
        seq.AppendCallback([&w] { w.Note("walk"); });
        // The time is distance over speed, 10 / 5 = 2 s for the long legs in the test. A target
        // equal to the previous point gives a move of 0 s, and the joined turn then sets the
        // length of the leg.
        seq.Append(Tween::Move(t, target, Vec3::Distance(previous, target) / speed));
        seq.Join(Tween::LookAt(t, target, 0.5f));
        seq.AppendCallback([&w] { w.Note("idle"); });
        seq.AppendInterval(pause);
        previous = target;
    }
    seq.SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    return seq;
}

}  // namespace

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackPlayInTimelineOrder) {
    Sequence seq = Sequence::Create();
    // A runs from 0 to 1 s with B beside it until 0.5 s, the callback stands at 1 s, the pause
    // lasts until 2 s, and C runs from 2 to 3 s. The joined call counts its 0.5 s from the start
    // of C and fires at 2.5 s, which is frame 10.
    seq.Append(Step("A", 1))
        .Join(Step("B", 0.5f))
        .AppendCallback([this] { w.Note("callback"); })
        .AppendInterval(1)
        .Append(Step("C", 1))
        .Join(Tween::DelayedCall(0.5f, [this] { w.Note("delayed call"); }));
    seq.OnComplete([this] { w.Note("sequence done"); });
    EXPECT_EQ(seq.Duration(), 3.0f);
    // Sixteen frames make 4 s, one more than the sequence needs, so anything played twice would
    // show in the log.
    w.RunFrames(16, 0.25);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"A start 1", "B start 1", "B done 2", "A done 4", "callback 4",
                                                          "C start 8", "delayed call 10", "C done 12",
                                                          "sequence done 12"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLargeStepStillRunsEveryPartInOrder) {
    Sequence seq = Sequence::Create();
    seq.AppendCallback([this] { w.Note("first"); })
        .Append(Step("A", 0.1f))
        .AppendCallback([this] { w.Note("between"); })
        .Append(Step("B", 0.1f));
    // The single step of 0.3 s is longer than the whole timeline of 0.2 s, so every part starts
    // and ends in frame 1. Only the order of the notes tells them apart.
    w.Frame(0.3);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"first 1", "A start 1", "A done 1", "between 1", "B start 1", "B done 1"}));
}

TEST_F(SequenceTest, JoinedPartAfterACallbackRunsWithTheTweenItJoins) {
    Sequence seq = Sequence::Create();
    // Join looks past the callback to the last tween, so B starts at 0 s together with A. The
    // callback stays at 1 s and runs after both have ended.
    seq.Append(Step("A", 1)).AppendCallback([this] { w.Note("callback"); }).Join(Step("B", 1));
    w.RunFrames(4, 0.25);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"A start 1", "B start 1", "A done 4", "B done 4", "callback 4"}));
}

TEST_F(SequenceTest, PatrolLoopsForeverRestartingFromItsBeginning) {
    // Two points 10 apart, starting on the first, speed 5, pause 1: legs of 0, 2, 2 and 0
    // seconds, each at least the half second of the turn, each followed by a pause: 9 s a loop.
    auto& guard = w.Create("guard");
    Transform& t = guard.GetTransform();
    Vec3 p0{0, 0, 0}, p1{10, 0, 0};
    Sequence seq = Patrol(t, {p0, p1, p0, t.Position()}, 5, 1, w);
    EXPECT_EQ(seq.Duration(), 9.0f);

    w.RunFrames(10, 0.25);  // 2.5 s: half way through the walk to p1, facing it
    // The walk to p1 lasts from 1.5 s to 3.5 s. The linear ease set on the sequence leaves the
    // move with its own out-quad: 1 - 0.5 * 0.5 = 0.75 of 10 units.
    EXPECT_NEAR(t.Position().x, 7.5f, 1e-4f);  // out-quad at half time
    EXPECT_NEAR(Vec3::Angle(t.Forward(), Vec3::Right()), 0.0f, 0.05f);
    w.RunFrames(4, 0.25);  // 3.5 s: arrived
    EXPECT_EQ(t.Position(), p1);
    EXPECT_TRUE(Log().Contains("idle 14"));
    w.RunFrames(22, 0.25);  // 9 s: back on p0, and the next loop begins at once
    EXPECT_EQ(t.Position(), p0);
    // In seconds the walks begin at 0, 1.5, 4.5 and 7.5 and the pauses at 0.5, 3.5, 6.5 and 8. The
    // "walk 36" at 9 s already belongs to the second loop.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"walk 1", "idle 2", "walk 6", "idle 14", "walk 18", "idle 26",
                                                          "walk 30", "idle 32", "walk 36"}));
    // Three more loops of 36 frames end at frame 144. A loop that lost or gained time would put
    // its "walk" on another frame.
    w.RunFrames(36 * 3, 0.25);
    EXPECT_EQ(Log().Count("walk " + std::to_string(36 * 4)), 1);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(t.Position(), p0);

    seq.Kill();
    Log().Clear();
    w.RunFrames(20, 0.25);
    EXPECT_TRUE(Log().Entries().empty());
    EXPECT_EQ(t.Position(), p0);
}

TEST_F(SequenceTest, OverallEaseBendsTheWholeTimeline) {
    struct Case {
        bool setEase;
        Ease ease;
        float atHalf;
    };
    // The first case sets no ease and expects the same as linear, so a timeline runs evenly by
    // default. With in-quad, half the time reaches a quarter of the timeline, which is half way
    // through the first tween: 0.5, or 2 * 0.25.
    constexpr Case kCases[] = {{false, Ease::Linear, 0.5f}, {true, Ease::Linear, 0.5f}, {true, Ease::InQuad, 0.25f}};
    for (const Case& c : kCases) {
        float value = -1;
        Sequence seq = Sequence::Create();
        seq.Append(Tween::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear))
            .Append(Tween::Float(1, 2, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear));
        if (c.setEase) seq.SetEase(c.ease);
        w.RunFrames(2, 0.25);
        EXPECT_FLOAT_EQ(value, 2 * c.atHalf) << static_cast<int>(c.ease);
        w.RunFrames(2, 0.25);
        EXPECT_EQ(value, 2.0f);
    }
}

TEST_F(SequenceTest, KillCompletingJumpsEveryPartToItsEndWithoutTheSkippedCallbacks) {
    auto& o = w.Create("o");
    Transform& t = o.GetTransform();
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Move(t, {1, 0, 0}, 1))
        .AppendCallback([this] { w.Note("callback"); })
        .Append(Tween::Scale(t, {2, 2, 2}, 1))
        .SetLoops(-1);
    // Completion by hand reports "done" even though the endless loop would never get there by
    // itself.
    seq.OnComplete([this] { w.Note("done"); });
    w.Frame(0.25);
    // At 0.25 s the scale part has not begun yet, but it is still taken to its end value. The
    // callback standing between the two parts is passed over.
    seq.Kill(true);
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    EXPECT_EQ(t.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"done 1"}));
    w.RunFrames(10, 0.25);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"done 1"}));
}

TEST_F(SequenceTest, DestroyedPartTargetStopsTheWholeSequence) {
    auto& a = w.Create("a");
    auto& b = w.Create("b");
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Move(a.GetTransform(), {1, 0, 0}, 1)).Join(Tween::Move(b.GetTransform(), {1, 0, 0}, 1));
    seq.AppendCallback([this] { w.Note("callback"); });
    w.Frame(0.25);
    w.world.GetScene().Destroy(a);
    // Read after the destruction and before the next frame, so even a single further step of b's
    // move would be noticed.
    Vec3 bAt = b.GetTransform().Position();
    w.RunFrames(8, 0.25);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(b.GetTransform().Position(), bAt);
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(SequenceTest, PartsBelongToTheirSequence) {
    auto& o = w.Create("o");
    Tween move = Tween::Move(o.GetTransform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
    Sequence seq = Sequence::Create();
    seq.Append(move);
    // Neither the handle nor the search by target reaches a part. Ending it alone would leave a
    // hole in the timeline that owns it.
    move.Kill();  // driven by the sequence: a part cannot be killed on its own
    EXPECT_EQ(Tween::Kill(&o.GetTransform()), 0);
    EXPECT_TRUE(move.IsActive());
    w.Frame(0.25);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 1.0f);
    seq.Pause();
    // The part has no running state apart from its sequence, so pausing the sequence shows through
    // the part's handle.
    EXPECT_FALSE(move.IsRunning());

    // Once started, a sequence takes nothing more, and a running tween joins no sequence.
    Tween late = Tween::Move(o.GetTransform(), {0, 9, 0}, 1);
    seq.Append(late);
    // The refused tween would not have changed the length anyway if joined, but appended it would
    // have made it 2 s.
    EXPECT_EQ(seq.Duration(), 1.0f);
    Tween running = Tween::DelayedCall(5, [] {});
    // This frame sets the delayed call going, so the new sequence below is offered a running tween
    // and a sequence that has already played. It takes neither and stays empty.
    w.Frame(0.25);
    Sequence other = Sequence::Create();
    other.Append(running).Append(seq);
    EXPECT_EQ(other.Duration(), 0.0f);
    seq.Kill();
    // Ending the sequence also ends the parts it owns.
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackAndCallsCallbacksOnTheWay) {
    float value = -1;
    Sequence seq = Sequence::Create();
    seq.Append(Tween::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear))
        .AppendCallback([this] { w.Note("mark"); })
        .AppendInterval(1);
    // The forward pass takes 2 s and passes the mark at 1 s, frame 4. The way back passes it again
    // at 3 s, frame 12, and ends at 4 s with the float on its start value.
    seq.SetLoops(2, LoopType::Yoyo).OnComplete([this] { w.Note("done"); });
    w.RunFrames(4, 0.25);
    EXPECT_EQ(value, 1.0f);
    w.RunFrames(10, 0.25);  // 3.5 s: back through the interval, half way down the float
    EXPECT_FLOAT_EQ(value, 0.5f);
    w.RunFrames(2, 0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"mark 4", "mark 12", "done 16"}));
}

TEST_F(SequenceTest, NestedSequenceRestartsWithItsParent) {
    int inner = 0;
    Sequence child = Sequence::Create();
    child.AppendCallback([&] { ++inner; }).AppendInterval(0.5f);
    Sequence parent = Sequence::Create();
    // A loop is 0.5 s of child and 0.5 s of pause, so three loops fill the 12 frames exactly. The
    // count of 3 needs the child to be rewound for each loop.
    parent.Append(child).AppendInterval(0.5f).SetLoops(3);
    w.RunFrames(12, 0.25);
    EXPECT_EQ(inner, 3);
    EXPECT_FALSE(parent.IsActive());
}

TEST_F(SequenceTest, InstantSequenceRunsItsCallbacksOncePerLoopAndNeverHangs) {
    int calls = 0;
    Sequence once = Sequence::Create();
    // Adding 100 on completion keeps the two counts apart: 101 means one callback and one
    // completion.
    once.AppendCallback([&] { ++calls; }).OnComplete([&] { calls += 100; });
    Sequence forever = Sequence::Create();
    // The timeline has no length, so time alone would never stop it from looping within a frame.
    // It has to make one pass per frame instead.
    forever.AppendCallback([this] { w.Note("tick"); }).SetLoops(-1);
    w.RunFrames(3);
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
}

// A released slot is reused by whatever kind comes next: a sequence's slot by a float, its
// part's slot by a new sequence. Neither keeps anything of the old timeline, and the old
// handles stay dead.
TEST_F(SequenceTest, ReleasedSequenceSlotsServeNewTweensOfAnyKindFromScratch) {
    auto& o = w.Create("o");
    Tween oldPart = Tween::Move(o.GetTransform(), {9, 0, 0}, 1);
    Sequence old = Sequence::Create();
    old.AppendCallback([this] { w.Note("old callback"); }).Append(oldPart).AppendInterval(5);
    w.Frame(0.25);
    old.Kill();
    w.Frame(0.25);
    const size_t capacity = w.tweens.Capacity();
    Log().Clear();

    float value = -1;
    [[maybe_unused]] Tween fresh = Tween::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Sequence next = Sequence::Create();
    // Two tweens were created since the capacity was read, so both must have found room in storage
    // that already existed.
    EXPECT_EQ(w.tweens.Capacity(), capacity);
    next.AppendCallback([this] { w.Note("new callback"); }).Append(Step("A", 0.5f));
    // Only the new 0.5 s counts, with nothing left of the old move of 1 s or the old pause of 5 s.
    EXPECT_EQ(next.Duration(), 0.5f);

    // These calls go through dead handles. If they reached a reused slot, the new sequence would
    // grow by a second and log "late", or the new tween would jump to its end.
    old.AppendCallback([this] { w.Note("late"); }).AppendInterval(1);
    oldPart.Kill(true);
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(oldPart.IsActive());
    const Vec3 at = o.GetTransform().Position();

    w.RunFrames(4, 0.25);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(o.GetTransform().Position(), at);
    // Two frames had passed before, so the new sequence begins in frame 3, and A ends 0.5 s into
    // it, in frame 4.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"new callback 3", "A start 3", "A done 4"}));
    EXPECT_FALSE(next.IsActive());
}
