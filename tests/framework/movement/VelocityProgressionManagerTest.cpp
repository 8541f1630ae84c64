/*
 * Checks how the stored player level sets a motor's top speed. The level goes into an in-memory
 * store, a world with a motor and a progression manager is built, and the first frame makes the
 * manager read the level and pass the new speed on. The store is shared by the whole process, so
 * the fixture reopens it around each test to keep levels from leaking.
 */
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "framework/movement/PhysicForwardMovement.h"
#include "framework/movement/VelocityProgressionManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::PhysicForwardMovement;
using Brindle::VelocityProgressionManager;
using testing_support::TestWorld;

namespace {

class SpeedByLevel : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::Open({}); }  // in memory
    void TearDown() override { KeyValueStore::Open({}); }
};

}  // namespace

TEST_F(SpeedByLevel, TopSpeedClimbsWithTheStoredLevelUpToThePlateau) {
    struct Case {
        int level, platau;
        float own, top;
        float expected;
    };
    // The speed goes from own to top by level / platau, held between 0 and 1: level 15 of 30 gives
    // 20 + 10 * 0.5 = 25. A plateau of 0 goes straight to top instead of dividing by zero.
    const Case kCases[] = {
        {15, 30, 20, 30, 25}, {30, 30, 20, 30, 30}, {45, 30, 20, 30, 30}, {1, 30, 20, 50, 21},
        {0, 30, 20, 30, 20},  {-3, 30, 20, 30, 20}, {7, 0, 20, 30, 30},   {10, 20, 40, 30, 35},  // a lower top slows
    };
    for (const Case& c : kCases) {
        KeyValueStore::Instance().SetInt("LEVEL", c.level);
        TestWorld world;
        SceneObject& motor = world.Create("Motor");
        auto& forward = motor.AddComponent<PhysicForwardMovement>();
        forward.maxVelocity = c.own;
        auto& manager = world.Spawn<VelocityProgressionManager>("Progression");
        manager.motor = &motor;
        manager.levelPlatau = c.platau;
        manager.maxVelocty = c.top;
        world.Frame();
        EXPECT_NEAR(forward.MaxVelocity(), c.expected, 1e-4f) << "level " << c.level << ", plateau " << c.platau;
        // The motor keeps its default acceleration of 10, hence the division.
        EXPECT_NEAR(forward.timeToMaxVelocity, c.expected / 10, 1e-5f) << "the ramp follows the new top speed";
    }
}

TEST_F(SpeedByLevel, AMotorlessTargetIsLeftAlone) {
    KeyValueStore::Instance().SetInt("LEVEL", 30);
    TestWorld world;
    auto& manager = world.Spawn<VelocityProgressionManager>("Progression");
    world.Frame();  // no motor set
    SceneObject& bare = world.Create("Bare");
    manager.motor = &bare;
    manager.SetVelocity();
    SUCCEED() << "neither a missing motor nor one without an IMotor does anything";
}
