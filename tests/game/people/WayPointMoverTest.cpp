#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/people/WayPointMover.h"
#include "tests/game/people/GuardScene.h"

using namespace engine;
using Brindle::AnimatorController;
using Brindle::Puffgrove::WayPointMover;
using guard_test::GuardScene;

namespace {

// Frames of a quarter second, so the patrol's timeline falls on whole frames.
constexpr double kStep = 0.25;

class Patrols : public ::testing::Test {
protected:
    Transform& Point(Vec3 position) {
        SceneObject& o = scene.Create("Point");
        o.GetTransform().SetPosition(position);
        return o.GetTransform();
    }
    // A walker at `start` whose animator sits on a child, as a figure's model does.
    WayPointMover& Walker(Vec3 start, std::vector<Transform*> points, float speed, float delay) {
        SceneObject& o = scene.Create("Walker");
        o.GetTransform().SetPosition(start);
        SceneObject& model = scene.Create("Model");
        model.GetTransform().SetParent(&o.GetTransform(), false);
        animator = &guard_test::Animate(model);
        auto& mover = o.AddComponent<WayPointMover>();
        mover.wayPoints = std::move(points);
        mover.speed = speed;
        mover.delayBetweenPoints = delay;
        return mover;
    }
    // The patrol is built on start, in the first frame, and plays from the next one: after
    // Run(t) it has played t seconds.
    void Start() { scene.Frame(kStep); }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep) scene.Frame(kStep);
    }
    std::string State() const {
        if (animator->animator->IsPlaying("Walking")) return "Walking";
        if (animator->animator->IsPlaying("Idle")) return "Idle";
        return "none";
    }

    GuardScene scene;
    AnimatorController* animator = nullptr;
};

}  // namespace

TEST_F(Patrols, WalkOutAndBackThroughTheirPointsWithPausesForever) {
    // P0 = start, P1 10 units away at 5 units a second, 1 second pauses. Legs: P0 (0 s of walk
    // but 0.5 s of turning), P1 (2 s), P0 (2 s), start (0.5 s), each followed by its pause:
    // 9 seconds a loop.
    WayPointMover& mover = Walker({0, 0, 0}, {&Point({0, 0, 0}), &Point({10, 0, 0})}, 5, 1);
    Transform& t = mover.GetTransform();
    Start();
    struct Sample {
        double at;  // seconds into the loop
        const char* state;
        float x;
        float tolerance;
    };
    const Sample kLoop[] = {
        {0.25, "Walking", 0, 1e-4f},  {1.0, "Idle", 0, 1e-4f},    {2.5, "Walking", 5, 4.9f},
        {3.75, "Idle", 10, 1e-4f},    {5.5, "Walking", 5, 4.9f},  {7.0, "Idle", 0, 1e-4f},
        {7.75, "Walking", 0, 1e-4f},  {8.5, "Idle", 0, 1e-4f},
    };
    double now = 0;
    for (int loop = 0; loop < 2; ++loop) {
        for (const Sample& s : kLoop) {
            Run(loop * 9.0 + s.at - now);
            now = loop * 9.0 + s.at;
            SCOPED_TRACE(testing::Message() << "loop " << loop << " at " << s.at << " s");
            EXPECT_EQ(State(), s.state);
            EXPECT_NEAR(t.Position().x, s.x, s.tolerance);
        }
    }
    // Walking out it faces P1, walking back it faces P0.
    Run(9.0 * 2 + 2.5 - now);
    EXPECT_NEAR(t.Forward().x, 1, 1e-3f);
    Run(3);
    EXPECT_NEAR(t.Forward().x, -1, 1e-3f);
}

TEST_F(Patrols, AThreePointPatrolVisitsEachPointInOrderAndComesBackToItsStart) {
    // From (0, 0, -2): P0, P1, P2, P1, P0, start, at 1 unit a second with no pauses.
    WayPointMover& mover =
        Walker({0, 0, -2}, {&Point({0, 0, 0}), &Point({4, 0, 0}), &Point({4, 0, 4})}, 1, 0);
    Transform& t = mover.GetTransform();
    Start();
    struct Arrival {
        double at;
        Vec3 where;
    };
    // Legs of 2, 4, 4, 4, 4 and 2 seconds.
    const Arrival kArrivals[] = {{2, {0, 0, 0}},   {6, {4, 0, 0}},  {10, {4, 0, 4}},
                                 {14, {4, 0, 0}},  {18, {0, 0, 0}}, {20, {0, 0, -2}}};
    double now = 0;
    for (const Arrival& a : kArrivals) {
        Run(a.at - now);
        now = a.at;
        SCOPED_TRACE(testing::Message() << a.at << " s");
        EXPECT_NEAR(Vec3::Distance(t.Position(), a.where), 0, 1e-3f);
    }
}

TEST_F(Patrols, APatrolIsBuiltFromWherePointsStoodWhenItStarted) {
    Transform& far = Point({10, 0, 0});
    WayPointMover& mover = Walker({0, 0, 0}, {&far}, 5, 0);
    Start();
    far.SetPosition({-10, 0, 0});
    Run(2);
    EXPECT_NEAR(mover.GetTransform().Position().x, 10, 1e-3f);
}

TEST_F(Patrols, StopLeavesTheFigureWhereItStandsInItsCurrentAnimation) {
    WayPointMover& mover = Walker({0, 0, 0}, {&Point({10, 0, 0})}, 5, 1);
    Start();
    Run(1);
    mover.Stop();
    Vec3 stoppedAt = mover.GetTransform().Position();
    ASSERT_GT(stoppedAt.x, 0);
    ASSERT_EQ(State(), "Walking");
    Run(10);
    EXPECT_EQ(mover.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(State(), "Walking");
    EXPECT_FALSE(mover.seq.IsActive());
}

TEST_F(Patrols, NothingMovesWithoutPointsOrWithoutSpeed) {
    struct Case {
        const char* what;
        bool withPoint;
        float speed;
    };
    const Case kCases[] = {{"no points", false, 5}, {"zero speed", true, 0}, {"negative speed", true, -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<Transform*> points;
        if (c.withPoint) points.push_back(&Point({10, 0, 0}));
        WayPointMover& mover = Walker({0, 0, 0}, points, c.speed, 0);
        Start();
        Run(3);
        EXPECT_FALSE(mover.seq.IsActive());
        EXPECT_EQ(mover.GetTransform().Position(), Vec3{});
        EXPECT_EQ(State(), "none");
        mover.Stop();  // harmless
    }
}
