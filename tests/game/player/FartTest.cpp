/*
 * Tests how a level picks a row of particle start speeds and how that row reaches the cloud.
 * Farting looks the row up, writes its speeds to the cloud and plays it, unless the other particle
 * system is already playing. StopFart and Shit both end the cloud's emission. The fixture owns the
 * world and hands each test two stopped particle systems on child objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/player/Fart.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::Puffgrove::Fart;
using testing_support::TestWorld;

namespace {

using Rows = std::vector<Fart::FartLevel>;

struct Lookup {
    int level;
    float min, max;
};

class FartTest : public ::testing::Test {
protected:
    FartTest() {
        SceneObject& o = world.Create("Player");
        fart = &o.AddComponent<Fart>();
        cloud = &world.Create("Cloud", &o.GetTransform()).AddComponent<ParticleSystem>();
        shit = &world.Create("Shit", &o.GetTransform()).AddComponent<ParticleSystem>();
        // Both systems begin silent, so a playing cloud can only come from a call to Farting.
        cloud->playOnAwake = shit->playOnAwake = false;
        cloud->Stop();
        shit->Stop();
        fart->fartParticles = cloud;
        fart->shitParticles = shit;
    }
    void ExpectLookups(const Rows& rows, std::initializer_list<Lookup> lookups) {
        fart->fartLevels = rows;
        for (const Lookup& l : lookups) {
            SCOPED_TRACE(testing::Message() << "level " << l.level);
            Fart::FartLevel row = fart->GetFartLevel(l.level);
            EXPECT_FLOAT_EQ(row.minStartSpeed, l.min);
            EXPECT_FLOAT_EQ(row.maxStartSpeed, l.max);
            fart->Farting(l.level);
            EXPECT_FLOAT_EQ(cloud->startSpeed.min, l.min) << "the cloud takes the row's speeds";
            EXPECT_FLOAT_EQ(cloud->startSpeed.max, l.max);
            EXPECT_TRUE(cloud->IsPlaying());
            // Ends the emission so that the next level does not start on a cloud still emitting
            // from this one.
            fart->StopFart();
        }
    }

    TestWorld world;
    Fart* fart = nullptr;
    ParticleSystem* cloud = nullptr;
    ParticleSystem* shit = nullptr;
};

}  // namespace

// With rows 2, 3 and 5, level 4 has no row and takes that of 5, speeds 4 to 6. So do 7, 0 and -1.
TEST_F(FartTest, SpeedsComeFromTheRowOfTheLevelOrElseTheHighestRow) {
    ExpectLookups({{2, 1, 2}, {3, 2, 3}, {5, 4, 6}},
                  {{3, 2, 3}, {2, 1, 2}, {4, 4, 6}, {7, 4, 6}, {-1, 4, 6}, {0, 4, 6}});
}

TEST_F(FartTest, ALevelZeroRowServesOnlyLevelZeroAndBelow) {
    ExpectLookups({{0, 1, 1}}, {{0, 1, 1}, {-3, 1, 1}, {1, 0, 0}, {9, 0, 0}});
    ExpectLookups({}, {{0, 0, 0}, {2, 0, 0}});
}

// Level 3 has no row and falls back to the highest level, 5, which has two rows: the first, 4 to
// 6, is used and not 7 to 8.
TEST_F(FartTest, TheFirstOfEqualRowsWins) {
    ExpectLookups({{5, 4, 6}, {2, 1, 2}, {5, 7, 8}, {2, 9, 9}}, {{2, 1, 2}, {5, 4, 6}, {3, 4, 6}});
}

TEST_F(FartTest, NoCloudWhileTheShitParticlesPlay) {
    fart->fartLevels = {{2, 1, 2}};
    // A value unlike the row's 1 to 2, so that any write to the speeds would show.
    cloud->startSpeed = ParticleRange(9, 9);
    shit->Play();
    fart->Farting(2);
    EXPECT_FALSE(cloud->IsPlaying());
    EXPECT_FLOAT_EQ(cloud->startSpeed.min, 9) << "speeds untouched";

    shit->Stop();
    fart->Farting(2);
    EXPECT_TRUE(cloud->IsPlaying());
}

TEST_F(FartTest, StoppingAndShittingOnlyStopTheCloudsEmission) {
    for (bool viaShit : {false, true}) {
        fart->fartLevels = {{1, 1, 1}};
        fart->Farting(1);
        cloud->Emit(3);
        if (viaShit) fart->Shit();
        else fart->StopFart();
        EXPECT_FALSE(cloud->IsEmitting());
        EXPECT_EQ(cloud->ParticleCount(), 3) << "particles in the air fly on";
        EXPECT_FALSE(shit->IsPlaying());
        // Without this the second pass would find 6 particles, its own 3 on top of the 3 left
        // here.
        cloud->Clear();
    }
}

TEST_F(FartTest, MissingParticleSystemsAreSkipped) {
    fart->fartParticles = nullptr;
    fart->shitParticles = nullptr;
    fart->Farting(1);
    fart->StopFart();
    fart->Shit();
}
