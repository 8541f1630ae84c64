/*
 * Checks when a guard catches a farting player, what the catch sets off and how the guard's
 * visible cone follows its eyes. A guard searches on even frames, so tests that count frames first
 * bring the frame counter to a known parity, while others run enough frames to include a search. A
 * catch disables the guard, makes the player fall and starts a run that ends in the capture event.
 * WouldSee answers by the same sight rule without catching, and two tests compare it with what
 * really happens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/people/Person.h"
#include "game/people/Watcher.h"
#include "tests/game/people/GuardScene.h"

using namespace engine;
using Brindle::AnimatorController;
using Brindle::Puffgrove::Person;
using Brindle::Puffgrove::Player;
using Brindle::Puffgrove::Watcher;
using guard_test::GuardScene;
using testing_support::Log;

namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

// A point `distance` from `origin` on the floor, `degrees` to the right of +z.
Vec3 Bearing(Vec3 origin, float degrees, float distance) {
    // Sine gives x and cosine gives z, since the angle starts at +z: 30 degrees at a distance of 5
    // from the origin is about (2.5, 0, 4.33). A negative angle lies to the left.
    return origin + Vec3{std::sin(degrees * kDeg2Rad), 0, std::cos(degrees * kDeg2Rad)} * distance;
}

// Compares each axis by itself, so a failure names the coordinate that is off.
void ExpectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

class Watchers : public ::testing::Test {
protected:
    // Logs both capture events of `w` and its arrival.
    void Record(Watcher& w, const std::string& name) {
        w.onFound.AddListener([name] { Log().Add(name + " onFound"); });
        w.onCapture.AddListener([name] { Log().Add(name + " onCapture"); });
        // OnFound is shared by all watchers, so the sender is compared; otherwise a catch by one
        // of two recorded guards would be logged under both names.
        Watcher::OnFound.Add(&w, std::function<void(Watcher*, Player*)>([name, &w](Watcher* sender, Player* p) {
            if (sender == &w) Log().Add(name + " OnFound " + p->Object().Name());
        }));
    }
    // Runs frames until the frame just run had the given parity, so the next one has the other.
    void RunUntilLastFrameWas(bool even) {
        // Runs at least one frame even when the parity already fits. After a call with true the
        // next frame is odd and does not search; after a call with false the next frame searches.
        do scene.Frame();
        while ((Time::FrameCount() % 2 == 0) != even);
    }

    GuardScene scene;
};

}  // namespace

TEST_F(Watchers, CatchAFartingPlayerInClearSightOnTheNextEvenFrame) {
    Watcher& guard = scene.MakeGuard({0, 0, 0});
    Player& player = scene.MakePlayer({0, 0, 5});
    Record(guard, "guard");
    RunUntilLastFrameWas(true);

    player.StartFart();
    scene.Frame();  // odd: the guard only moves its cone
    EXPECT_FALSE(player.Fallen());
    EXPECT_TRUE(guard.Enabled());

    scene.Frame();  // even: it searches and sees
    EXPECT_TRUE(player.Fallen());
    EXPECT_TRUE(guard_test::Playing(*player.CharacterMover()->AnimatorController(), "Sweep Fall"));
    // A guard that has caught someone stops watching and hides its cone, while the capture event
    // is still to come: the log below has no onCapture, because the run has not ended.
    EXPECT_FALSE(guard.Enabled());
    EXPECT_FALSE(guard.dinamicArcMesh->Object().ActiveSelf());
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"guard onFound", "guard OnFound Player"}));
}

TEST_F(Watchers, IgnoreAPlayerWhoIsNotFartingHoweverLongTheyStayInSight) {
    Watcher& guard = scene.MakeGuard({0, 0, 0});
    Player& player = scene.MakePlayer({0, 0, 5});
    // 120 frames hold 60 searches, so the player is spared for not farting and not for lack of a
    // look.
    scene.RunFrames(120);
    EXPECT_FALSE(player.Fallen());
    EXPECT_TRUE(guard.Enabled());

    // The same view catches once the player farts.
    player.StartFart();
    // Two frames in a row contain an even one whatever the counter stands at.
    scene.RunFrames(2);
    EXPECT_TRUE(player.Fallen());
}

TEST_F(Watchers, SeeOnlyAlongAnUnblockedHorizontalRayAtTheConesHeight) {
    // Each case stands alone, far from the others.
    struct Case {
        const char* what;
        float coneHeight;
        float playerHeight;
        bool wallBetween;
        bool wallBeside;
        bool caught;
    };
    // The ray stays at the cone's height and does not aim at the player's origin. With origins at
    // -0.3 and 1.3 the collider still crosses 0.5, while a cone at 2.5 passes over it.
    const Case kCases[] = {
        {"clear view", 0.5f, 0, false, false, true},
        {"a wall in between", 0.5f, 0, true, false, false},
        {"a wall off the line", 0.5f, 0, false, true, true},
        {"player lower, collider still at cone height", 0.5f, -0.3f, false, false, true},
        {"player higher, collider still at cone height", 0.5f, 1.3f, false, false, true},
        {"collider below the cone's height", 2.5f, 0, false, false, false},
    };
    std::vector<Player*> players;
    std::vector<Watcher*> guards;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        // The pairs stand 100 units apart and the guards see 8 far, so no guard can catch the
        // player of another case.
        Vec3 base{100.0f * static_cast<float>(i), 0, 0};
        guards.push_back(&scene.MakeGuard(base, 0, 8, 90, 60, c.coneHeight));
        players.push_back(&scene.MakePlayer(base + Vec3{0, c.playerHeight, 5}));
        if (c.wallBetween) scene.Wall(base + Vec3{0, 0.5f, 2.5f}, {3, 3, 0.2f});
        // Centred 2.5 to the side, this wall leaves the straight line from guard to player open.
        if (c.wallBeside) scene.Wall(base + Vec3{2.5f, 0.5f, 2.5f}, {1, 3, 0.2f});
    }
    scene.Frame();
    // Asked beforehand, the guard's own sight rule answers what the capture then does.
    std::vector<bool> wouldSee;
    // Asked before anyone farts, so the answer concerns sight alone. The player's object is passed
    // along because a collider stands at the point in question.
    for (size_t i = 0; i < players.size(); ++i)
        wouldSee.push_back(guards[i]->WouldSee(players[i]->GetTransform().Position(), &players[i]->Object()));
    for (Player* p : players) p->StartFart();
    scene.RunFrames(4);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].what);
        EXPECT_EQ(players[i]->Fallen(), kCases[i].caught);
        EXPECT_EQ(wouldSee[i], kCases[i].caught);
    }
}

TEST_F(Watchers, CatchOnlyInsideTheCaptureConeWhateverTheVisibleCone) {
    // A visible cone of 90 degrees with a capture cone of 60: 30 degrees either side.
    struct Case {
        float bearing;
        bool caught;
    };
    // The edge itself counts, so 30 is caught and 31 is not. 44 lies within the visible half of 45
    // degrees yet outside the capture half of 30. The negative bearings show that both sides
    // behave alike.
    constexpr Case kCases[] = {{0, true}, {29, true}, {30, true}, {31, false}, {44, false},
                               {-30, true}, {-31, false}, {90, false}, {180, false}};
    std::vector<Player*> players;
    std::vector<Watcher*> guards;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        Vec3 base{100.0f * static_cast<float>(i), 0, 0};
        guards.push_back(&scene.MakeGuard(base, 0, 8, 90, 60));
        // A distance of 5 is well inside the range of 8, which leaves the bearing as the one thing
        // that decides.
        players.push_back(&scene.MakePlayer(Bearing(base, kCases[i].bearing, 5)));
    }
    scene.Frame();
    std::vector<bool> wouldSee;
    for (size_t i = 0; i < players.size(); ++i)
        wouldSee.push_back(guards[i]->WouldSee(players[i]->GetTransform().Position(), &players[i]->Object()));
    for (Player* p : players) p->StartFart();
    scene.RunFrames(4);
    for (size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(testing::Message() << kCases[i].bearing << " degrees");
        EXPECT_EQ(players[i]->Fallen(), kCases[i].caught);
        EXPECT_EQ(wouldSee[i], kCases[i].caught);
    }
}

TEST_F(Watchers, AnswerForAnEmptyPointByRangeConeAndWalls) {
    Watcher& guard = scene.MakeGuard({0, 0, 0}, 0, 8, 90, 60);
    scene.Wall({-2, 0.5f, 3}, {2, 3, 0.2f});
    scene.Frame();
    struct Case {
        const char* what;
        Vec3 point;
        bool seen;
    };
    // Each unseen point fails for one reason. The one behind the wall lies about 22 degrees to the
    // left and 5.4 away, inside cone and range, so just the wall hides it. The one in front of the
    // wall, at about 26 degrees, is inside the cone too.
    const Case kCases[] = {
        {"ahead", {0, 0, 5}, true},
        {"on the capture cone's edge", Bearing({}, 30, 5), true},
        {"just outside it", Bearing({}, 32, 5), false},
        {"past the range", {0, 0, 8.5f}, false},
        {"behind a wall", {-2, 0, 5}, false},
        {"in front of that wall", {-1.2f, 0, 2.5f}, true},
        {"behind the guard", {0, 0, -3}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(guard.WouldSee(c.point, nullptr), c.seen);
    }
    // Asked again about the first point, which was visible a moment ago, so the changed answer
    // comes from disabling the guard.
    guard.SetEnabled(false);
    EXPECT_FALSE(guard.WouldSee({0, 0, 5}, nullptr)) << "a guard that stopped watching sees nothing";
}

TEST_F(Watchers, RunToOneAndAHalfUnitsShortOfTheCaughtPlayer) {
    // The guard covers 10 units per second measured on the full distance. A player at (3, 0, 4) is
    // 5 away, so the run takes 0.5 seconds and ends 3.5 along the line, at (2.1, 0, 2.8). At a
    // distance of 1 it takes 0.1 seconds and ends at 1 - 1.5 = -0.5, behind the start.
    struct Case {
        Vec3 player;
        Vec3 end;  // relative to the guard
        float seconds;
    };
    // The run time uses the whole distance, not what is left after stopping short.
    const Case kCases[] = {
        {{3, 0, 4}, {2.1f, 0, 2.8f}, 0.5f},
        {{0, 0, 1}, {0, 0, -0.5f}, 0.1f},  // already too close: steps back
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(i);
        // Both passes use the same guard name, so entries of the first would spoil the counts of
        // the second.
        Log().Clear();
        Vec3 base{100.0f * static_cast<float>(i), 0, 0};
        // The capture cone is 90 degrees here because the first player stands about 37 degrees to
        // the side, outside a cone of 60.
        Watcher& guard = scene.MakeGuard(base, 0, 8, 90, 90);
        auto& animator = *guard.GetComponent<AnimatorController>();
        Record(guard, "guard");
        Player& player = scene.MakePlayer(base + c.player);
        // Makes the next frame an even one, so the catch falls in the single short frame after
        // StartFart.
        RunUntilLastFrameWas(false);
        player.StartFart();
        scene.Frame(0.01);
        ASSERT_TRUE(player.Fallen());
        // It faces the player at once.
        ExpectNear(guard.GetTransform().Forward(), c.player.Normalized());

        scene.Frame(0.01);  // the run starts
        EXPECT_TRUE(guard_test::Playing(animator, "Running"));
        float elapsed = 0.01f;
        // Stops one frame short of the end. For 0.5 seconds elapsed climbs from 0.01 to 0.49, and
        // the frame after the loop reaches 0.51. Starting at 0.01 keeps the end of the run between
        // two frames, so rounding cannot shift it to another one.
        while (elapsed + 0.02f < c.seconds - 1e-4f) {
            scene.Frame(0.02);
            elapsed += 0.02f;
        }
        EXPECT_FALSE(Log().Contains("guard onCapture"));
        EXPECT_TRUE(guard_test::Playing(animator, "Running"));
        scene.Frame(0.02);
        ExpectNear(guard.GetTransform().Position(), base + c.end);
        EXPECT_TRUE(guard_test::Playing(animator, "Idle"));
        EXPECT_EQ(Log().Count("guard onCapture"), 1);
        // The catch is announced when the player is seen, the capture when the guard arrives.
        EXPECT_LT(Log().IndexOf("guard OnFound Player"), Log().IndexOf("guard onCapture"));
    }
}

TEST_F(Watchers, CatchAtMostOnce) {
    Watcher& guard = scene.MakeGuard({0, 0, 0});
    Record(guard, "guard");
    Player& first = scene.MakePlayer({0, 0, 5});
    scene.Frame();
    first.StartFart();
    scene.RunFrames(2);
    ASSERT_TRUE(first.Fallen());
    // Long enough for the run of 0.5 seconds over a distance of 5, which leaves the guard at z =
    // 3.5.
    scene.RunSeconds(1);

    // The first player is taken away and a second one farts in the cone's old place.
    first.GetTransform().SetPosition({50, 0, 50});
    // Only 2.5 ahead of where the guard now stands and with nothing in between, so a guard still
    // watching would catch this player within the ten frames below.
    Player& second = scene.MakePlayer({0, 0, 6});
    second.StartFart();
    scene.RunFrames(10);
    EXPECT_FALSE(second.Fallen());
    EXPECT_EQ(Log().Count("guard OnFound Player"), 1);
}

TEST_F(Watchers, TwoWatchersSeeingTheSamePlayerBothCatch) {
    // Each guard sees the player about 31 degrees to the side and 5.8 away. A capture cone of 60
    // degrees would just miss that, hence 90.
    Watcher& left = scene.MakeGuard({-3, 0, 0}, 0, 10, 90, 90);
    Watcher& right = scene.MakeGuard({3, 0, 0}, 0, 10, 90, 90);
    Record(left, "left");
    Record(right, "right");
    Player& player = scene.MakePlayer({0, 0, 5});
    RunUntilLastFrameWas(false);
    player.StartFart();
    // One searching frame has to serve both guards: the fall caused by the first catch must not
    // hide the player from the second.
    scene.Frame();
    EXPECT_FALSE(left.Enabled());
    EXPECT_FALSE(right.Enabled());
    EXPECT_EQ(Log().Count("left OnFound Player"), 1);
    EXPECT_EQ(Log().Count("right OnFound Player"), 1);
}

TEST_F(Watchers, IgnoreAColliderThatIsNotThePlayer) {
    Watcher& guard = scene.MakeGuard({0, 0, 0});
    Record(guard, "guard");
    // The box is on the player layer, so the search can find it, but it carries no Player. Six
    // frames hold three searches.
    scene.Wall({0, 0.5f, 4}, {1, 1, 1}, guard_test::kPlayerLayer);
    scene.RunFrames(6);
    EXPECT_TRUE(guard.Enabled());
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(Watchers, AGuardThatIsAlsoAPersonCanNoLongerBeInfectedOnceItCatches) {
    Watcher& guard = scene.MakeGuard({0, 0, 0});
    Person& person = guard.Object().AddComponent<Person>();
    int smelled = 0;
    person.onBadSmell.AddListener([&smelled] { ++smelled; });
    Player& player = scene.MakePlayer({0, 0, 5});
    scene.Frame();
    player.StartFart();
    scene.RunFrames(2);
    ASSERT_TRUE(player.Fallen());
    // Infect on an untouched person raises onBadSmell at once, so a count of zero means the catch
    // had already ruled an infection out.
    person.Infect();
    EXPECT_EQ(smelled, 0);
}

TEST_F(Watchers, SetUpTheirConeAndKeepItFlatOnTheFollowTransform) {
    Watcher& guard = scene.MakeGuard({0, 0, 0}, 0, 6, 90, 60);
    Transform& eyes = *guard.arcFollowTransform;
    scene.Frame();
    auto& arc = *guard.dinamicArcMesh;
    ASSERT_TRUE(arc.IsInitialized());
    // The visible 90 degrees are split evenly around the guard's forward direction. AngleArc gives
    // the end of the arc, 45, and not its width.
    EXPECT_EQ(arc.StartAngle(), -45);
    EXPECT_EQ(arc.AngleArc(), 45);
    EXPECT_EQ(arc.Radius(), 6);
    // 91 rays from -45 to 45 degrees, each 6 long on open ground.
    EXPECT_EQ(arc.triangles.size(), 91u * 3);

    eyes.SetPosition({2, 1, 3});
    // The pitch of 40 degrees must not reach the cone: it takes the position and the heading, so
    // its forward is (1, 0, 0) with no downward part.
    eyes.SetRotation(Quat::Euler(40, 90, 0));  // looking down and to the right
    scene.Frame();
    ExpectNear(arc.GetTransform().Position(), {2, 1, 3});
    ExpectNear(arc.GetTransform().Forward(), {1, 0, 0});
}

// The cone is placed again only when the pose it follows, or the cone itself, has moved since:
// placing it from the same pose would mark it moved for everything that follows transforms.
TEST_F(Watchers, PlaceTheirConeAgainOnlyWhenSomethingMoved) {
    Watcher& guard = scene.MakeGuard({0, 0, 0}, 30, 6, 90, 60);
    Transform& eyes = *guard.arcFollowTransform;
    Transform& cone = guard.dinamicArcMesh->GetTransform();
    // Places the cone for the first time, so the first step starts from a cone that already
    // matches the eyes.
    scene.Frame();
    struct Step {
        const char* name;
        std::function<void()> change;
        bool placed;
    };
    // The steps run in order on one guard, each from the pose the last one left. The standing
    // steps in between show that a placement settles within a frame and is not repeated.
    const Step kSteps[] = {
        {"standing", [] {}, false},
        {"eyes moved", [&] { eyes.SetPosition({1, 0.5f, 2}); }, true},
        {"standing again", [] {}, false},
        {"eyes turned", [&] { eyes.SetRotation(Quat::Euler(20, 75, 0)); }, true},
        {"the cone moved by something else", [&] { cone.SetPosition({9, 9, 9}); }, true},
        {"the cone turned by something else", [&] { cone.SetRotation(Quat::Euler(0, 200, 0)); }, true},
        {"standing at last", [] {}, false},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        // Taken before the change. In the two steps that move the cone itself the change already
        // alters the version, so there the pose checks below tell whether the cone was put back.
        const uint64_t version = cone.Version();
        step.change();
        scene.Frame();
        EXPECT_EQ(cone.Version() != version, step.placed);
        ExpectNear(cone.Position(), eyes.Position());
        Vec3 heading = eyes.Forward();
        // Dropping y and normalising again gives the heading on the floor. It matters once the
        // eyes are pitched by 20 degrees, when their forward vector points partly down.
        heading.y = 0;
        ExpectNear(cone.Forward(), heading.Normalized());
    }
}
