/*
 * Moves a runner along z towards a finish and reads the share of the way that a slider shows. Load
 * finds both objects by name, takes the runner's present z as the start, measures the distance to
 * the finish and gives the slider a maximum of 1. After that each frame turns the runner's
 * position into a value, so the tests move the runner, run a frame and then read the slider.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "framework/views/DistanceProgressBarView.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::DistanceProgressBarView;
using testing_support::TestWorld;

namespace {

class DistanceBar : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& level = world.Create("Level");
        runner = &world.Create("Runner", &level.GetTransform());  // found below the roots too
        finish = &world.Create("Finish");
        finish->GetTransform().SetPosition({3, 0, 100});
        slider = &world.Spawn<Slider>("Bar");
        // A maximum of 10 and a value of 7 are unlike what the view writes, so an unloaded bar can
        // be told from a loaded one.
        slider->SetMaxValue(10);
        slider->SetValue(7);
        bar = &world.Create("View").AddComponent<DistanceProgressBarView>();
        bar->slider = slider;
        bar->followObject = "Runner";
        bar->targetObject = "Finish";
    }
    float At(Vec3 position) {
        runner->GetTransform().SetPosition(position);
        world.Frame();
        return slider->Value();
    }

    TestWorld world;
    SceneObject* runner = nullptr;
    SceneObject* finish = nullptr;
    Slider* slider = nullptr;
    DistanceProgressBarView* bar = nullptr;
};

}  // namespace

TEST_F(DistanceBar, ShowsTheShareOfTheForwardWayCoveredSinceLoading) {
    world.Frame();
    EXPECT_FALSE(bar->isLoaded) << "no autoLoad";
    EXPECT_EQ(slider->Value(), 7);
    bar->Load();
    EXPECT_TRUE(bar->isLoaded);
    EXPECT_EQ(slider->MaxValue(), 1);
    EXPECT_EQ(bar->distance, 100);
    EXPECT_EQ(bar->targetPosition, (Vec3{3, 0, 100}));
    struct Case {
        Vec3 position;
        float shown;
    };
    // The start is z 0 and the finish z 100, so z 25 shows 25 / 100 = 0.25 whatever x and y are.
    // Results are held within 0 to 1: z -10 shows 0 and z 130 shows 1.
    const Case kCases[] = {
        {{0, 0, 25}, 0.25f}, {{4, 9, 25}, 0.25f},  // sideways and up do not count
        {{0, 0, 60}, 0.6f},  {{0, 0, -10}, 0},     // back past the start
        {{0, 0, 130}, 1},    {{-2, 0, 100}, 1},
    };
    for (const Case& c : kCases) EXPECT_FLOAT_EQ(At(c.position), c.shown) << "at z " << c.position.z;
}

TEST_F(DistanceBar, LoadingAgainStartsFromWhereTheFollowedObjectIsNow) {
    // Moved before the first frame, so the automatic load starts from 20: at z 60 the bar shows
    // (60 - 20) / 80 = 0.5.
    runner->GetTransform().SetPosition({0, 0, 20});
    bar->autoLoad = true;
    world.Frame();
    EXPECT_EQ(bar->lastPosition, 20);
    EXPECT_FLOAT_EQ(At({0, 0, 60}), 0.5f);
    // Loading at z 60 leaves 40 to go, so z 70 shows 10 / 40 = 0.25.
    bar->Load();
    EXPECT_EQ(bar->distance, 40);
    EXPECT_FLOAT_EQ(At({0, 0, 70}), 0.25f);
}

TEST_F(DistanceBar, MissingObjectsStopTheBarAndNoDistanceShowsItFull) {
    bar->Load();
    At({0, 0, 50});
    bar->targetObject = "Nowhere";
    bar->Load();
    EXPECT_FALSE(bar->isLoaded);
    EXPECT_FLOAT_EQ(At({0, 0, 90}), 0.5f) << "keeps what it showed";

    finish->SetActive(false);
    bar->targetObject = "Finish";
    bar->Load();
    EXPECT_FALSE(bar->isLoaded) << "inactive objects are not found";

    finish->SetActive(true);
    // The runner already stands at z 90, so the way is 0 long. No share can be divided out of
    // that, and the bar shows 1.
    finish->GetTransform().SetPosition({0, 0, 90});
    bar->Load();
    EXPECT_EQ(bar->distance, 0);
    EXPECT_FLOAT_EQ(At({0, 0, 90}), 1);
}
