/*
 * Checks the life of a detection area: a fart started inside its bounds arms it, infections inside
 * the bounds are then counted, and the player's delayed stop notice makes it report once. Most
 * checks read the shared log, where counts, reports and infections appear as text, and some
 * compare the whole log so that an extra entry fails too. The player is moved by hand, because its
 * position when the fart starts decides which areas arm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/people/FartDetectionArea.h"
#include "tests/game/people/PeopleWorld.h"

using testing_support::Log;

namespace {

class FartDetection : public testing_support::PeopleWorld {};

TEST_F(FartDetection, AnAreaArmedByAFartInsideCountsOnlyLaterInfectionsInsideItAndReportsOnce) {
    FartDetectionArea& area = SpawnArea("Area", {0, 0, 0}, {6, 4, 6});
    Person& early = SpawnPerson("Early", {1, 0, 1});
    Person& inside = SpawnPerson("Inside", {2, 0, -2});
    Person& outside = SpawnPerson("Outside", {5, 0, 0});
    Person& late = SpawnPerson("Late", {-2, 0, 2});
    SpawnPlayer({0, 0, 0});
    EXPECT_TRUE(area.mainCollider->IsTrigger());

    early.Infect();  // before the area was farted in: never counted
    player->StartFart();
    world.Frame();
    inside.Infect();
    outside.Infect();
    // Early was infected before arming and Outside stands at x = 5, beyond the half width of 3, so
    // Inside alone is counted.
    EXPECT_EQ(area.InfectedPeople(), 1);
    EXPECT_EQ(Log().Count("counted Area 1"), 1);

    player->StopFart();
    world.RunSeconds(0.15);
    EXPECT_FALSE(Log().Contains("detected Area")) << "the report waits for the player's stop notice";
    // Brings the time since the stop to 0.25 seconds, so the notice has to arrive between 0.15 and
    // 0.25.
    world.RunSeconds(0.1);
    EXPECT_EQ(Log().Count("detected Area"), 1);

    // A second fart inside, and the drain running out, report nothing more.
    FartAndRelease();
    world.RunSeconds(61);
    EXPECT_EQ(Log().Count("detected Area"), 1);

    // Still counting after the report.
    late.Infect();
    EXPECT_EQ(area.InfectedPeople(), 2);
    EXPECT_TRUE(Log().Contains("counted Area 2"));
}

TEST_F(FartDetection, OnlyThePlayersPivotInsideTheAxisAlignedBoundsArmsAnArea) {
    struct Case {
        const char* what;
        Vec3 player;
        float yaw;
        bool arms;
    };
    // The box reaches 3, 2 and 3 from its centre, and the face itself counts as inside. Turned by
    // 45 degrees, its bounds reach (3 + 3) * 0.707 = 4.24 along x and z, so 3.5 is inside and 4.3
    // is not.
    const Case kCases[] = {
        {"centre", {0, 0, 0}, 0, true},
        {"on the face", {3, 0, 0}, 0, true},
        {"one step past the face", {3.01f, 0, 0}, 0, false},
        {"above the box", {0, 2.5f, 0}, 0, false},
        // A 45 degree turn makes the bounds 8.49 wide: a corner of the bounds outside the box counts.
        {"rotated box, bounds corner", {3.5f, 0, 3.5f}, 45, true},
        {"rotated box, past the bounds", {4.3f, 0, 0}, 45, false},
    };
    SpawnPlayer({0, 0, 0});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Log().Clear();
        FartDetectionArea& area = SpawnArea(c.what, {0, 0, 0}, {6, 4, 6}, nullptr, c.yaw);
        player->GetTransform().SetPosition(c.player);
        FartAndRelease();
        EXPECT_EQ(Log().Contains(std::string("detected ") + c.what), c.arms);
        // The next case places its area at the same spot, so this one has to go or it would hear
        // the next fart as well.
        world.GetScene().Destroy(area.Object());
    }
}

TEST_F(FartDetection, AFartStartedOutsideArmsNothingEvenWhenItInfectsPeopleInside) {
    FartDetectionArea& area = SpawnArea("Area", {0, 0, 0}, {6, 4, 6});
    Person& bob = SpawnPerson("Bob", {1, 0, 0});
    // Half a unit past the face at x = 3, so the fart begins outside although Bob stands inside.
    SpawnPlayer({3.5f, 0, 0});
    player->StartFart();
    world.Frame();
    bob.Infect();
    player->StopFart();
    world.RunSeconds(3);
    EXPECT_EQ(area.InfectedPeople(), 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"infected Bob"});
}

TEST_F(FartDetection, OverlappingAreasBothArmAndBothCountAPersonStandingInBoth) {
    FartDetectionArea& a = SpawnArea("A", {0, 0, 0}, {6, 4, 6});
    FartDetectionArea& b = SpawnArea("B", {2, 0, 0}, {6, 4, 6});
    Person& both = SpawnPerson("Both", {2.5f, 0, 0});
    Person& onlyA = SpawnPerson("OnlyA", {-2.5f, 0, 0});
    // A covers x from -3 to 3 and B from -1 to 5. The player at 1 and Both at 2.5 are in the two
    // of them, while OnlyA at -2.5 is in A alone.
    SpawnPlayer({1, 0, 0});
    player->StartFart();
    // No frame runs after StartFart, so the areas must already be armed when that call returns.
    both.Infect();
    onlyA.Infect();
    EXPECT_EQ(a.InfectedPeople(), 2);
    EXPECT_EQ(b.InfectedPeople(), 1);
    player->StopFart();
    world.RunSeconds(0.3);
    EXPECT_EQ(Log().Count("detected A"), 1);
    EXPECT_EQ(Log().Count("detected B"), 1);
}

TEST_F(FartDetection, TheReportComesWhereverThePlayerStandsWhenTheStopNoticeArrives) {
    SpawnArea("Area", {0, 0, 0}, {6, 4, 6});
    SpawnPlayer({0, 0, 0});
    player->StartFart();
    world.Frame();
    player->StopFart();
    // Moved out after the stop but before its notice: the area armed at the start, and where the
    // player is later does not matter.
    player->GetTransform().SetPosition({20, 0, 0});
    world.RunSeconds(0.3);
    EXPECT_EQ(Log().Count("detected Area"), 1);
}

TEST_F(FartDetection, ADestroyedAreaNeitherCountsNorReports) {
    FartDetectionArea& area = SpawnArea("Area", {0, 0, 0}, {6, 4, 6});
    Person& bob = SpawnPerson("Bob", {1, 0, 0});
    SpawnPlayer({0, 0, 0});
    player->StartFart();
    // Destroyed while armed, so both the infection and the stop notice arrive after the area is
    // gone. The whole log is compared to show that neither left a trace of it.
    world.GetScene().Destroy(area.Object());
    bob.Infect();
    player->StopFart();
    world.RunSeconds(0.3);
    EXPECT_EQ(Entries(), std::vector<std::string>{"infected Bob"});
}

TEST_F(FartDetection, AnAreaWithoutAColliderHasNothingInsideIt) {
    // With no collider there are no bounds to test, so even a player standing exactly on the
    // object does not arm it.
    FartDetectionArea& area = At("Bare", {0, 0, 0}).AddComponent<FartDetectionArea>();
    SpawnPlayer({0, 0, 0});
    FartAndRelease();
    EXPECT_EQ(area.mainCollider, nullptr);
    EXPECT_FALSE(Log().Contains("detected Bare"));
}

}  // namespace
