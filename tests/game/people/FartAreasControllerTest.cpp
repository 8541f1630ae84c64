/*
 * Checks the countdown that announces when the areas of a level have all been farted in.
 * Announcing a level sets the count to the active areas under its root, and each area's report
 * then takes one off. The announcement comes when a report brings the count to zero, so areas must
 * be spawned before the level is announced and the player before anyone farts.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/people/FartAreasController.h"
#include "tests/game/people/PeopleWorld.h"

using testing_support::Log;
using Brindle::Puffgrove::FartAreasController;

namespace {

class FartAreas : public testing_support::PeopleWorld {
protected:
    void SetUp() override {
        PeopleWorld::SetUp();
        controller = &At("Areas", {}).AddComponent<FartAreasController>();
        level = &At("Level", {});
    }
    // Stands the player in `area` and farts there.
    void FartIn(const FartDetectionArea& area) {
        // An area arms by the player's position, so the move has to come before the fart.
        player->GetTransform().SetPosition(area.GetTransform().Position());
        FartAndRelease();
    }

    FartAreasController* controller = nullptr;
    engine::SceneObject* level = nullptr;
};

TEST_F(FartAreas, AllAreasIsAnnouncedOnceWhenTheLastAreaOfTheLevelReports) {
    FartDetectionArea& a = SpawnArea("A", {0, 0, 0}, {4, 4, 4}, level);
    FartDetectionArea& b = SpawnArea("B", {10, 0, 0}, {4, 4, 4}, level);
    FartDetectionArea& c = SpawnArea("C", {20, 0, 0}, {4, 4, 4}, level);
    engine::SceneObject& closed = At("Closed", {}, level);
    closed.SetActive(false);
    SpawnArea("Hidden", {30, 0, 0}, {4, 4, 4}, &closed);
    SpawnPlayer({});
    AnnounceLevel(*level);
    EXPECT_EQ(controller->areas, 3) << "areas on inactive objects are not the level's";

    FartIn(a);
    FartIn(b);
    EXPECT_FALSE(Log().Contains("all areas"));
    FartIn(c);
    EXPECT_EQ(Log().Count("all areas"), 1);
    // The announcement is raised while C's report is being handled, so nothing is logged between
    // the two.
    EXPECT_EQ(Log().IndexOf("all areas"), Log().IndexOf("detected C") + 1);

    // A report from elsewhere counts, but the count is past zero now.
    FartIn(SpawnArea("Elsewhere", {40, 0, 0}, {4, 4, 4}));
    EXPECT_TRUE(Log().Contains("detected Elsewhere"));
    EXPECT_EQ(Log().Count("all areas"), 1);
}

// The count starts at 0 and the report from elsewhere takes it to -1. Zero is only tested after a
// report, so it is skipped here.
TEST_F(FartAreas, ALevelWithoutAreasNeverAnnouncesAllAreas) {
    FartDetectionArea& elsewhere = SpawnArea("Elsewhere", {0, 0, 0}, {4, 4, 4});
    SpawnPlayer({});
    AnnounceLevel(*level);
    EXPECT_EQ(controller->areas, 0);
    FartIn(elsewhere);
    EXPECT_TRUE(Log().Contains("detected Elsewhere"));
    EXPECT_FALSE(Log().Contains("all areas"));
}

TEST_F(FartAreas, EachLevelCreatedSetsTheCountAgain) {
    SpawnArea("A", {0, 0, 0}, {4, 4, 4}, level);
    FartDetectionArea& b = SpawnArea("B", {10, 0, 0}, {4, 4, 4}, level);
    engine::SceneObject& small = At("Small", {});
    SpawnArea("C", {20, 0, 0}, {4, 4, 4}, &small);
    SpawnPlayer({});
    AnnounceLevel(*level);
    EXPECT_EQ(controller->areas, 2);
    // The new level replaces the count instead of adding to it: 2 becomes 1, not 3. One report
    // from B, an area of the earlier level, is then enough to reach zero.
    AnnounceLevel(small);
    EXPECT_EQ(controller->areas, 1);
    FartIn(b);
    EXPECT_EQ(Log().Count("all areas"), 1) << "reports are counted whichever area sends them";
}

}  // namespace
