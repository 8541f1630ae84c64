#include <gtest/gtest.h>

#include <cmath>

#include "framework/movement/PhysicForwardMovement.h"
#include "tests/support/TestWorld.h"

using Brindle::PhysicForwardMovement;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

constexpr float kStep = 0.02f;

class ForwardRamp : public ::testing::Test {
protected:
    void SetUp() override {
        forward = &world.Spawn<PhysicForwardMovement>("Runner");
        // Not a straight line, so a curve read at the wrong ramp position shows.
        forward->accelerationCurve.keys = {{0, 0.2f}, {0.5f, 0.8f}, {1, 1}};
        forward->slowdownCurve.keys = {{0, 0}, {1, 0.5f}};
        world.Frame();  // start: the ramp is measured
    }
    // Runs `n` steps and returns the forward distance they covered.
    float Steps(int n) {
        float z = 0;
        for (int i = 0; i < n; ++i) z += forward->Process(kStep, {}).z;
        return z;
    }

    TestWorld world;
    PhysicForwardMovement* forward = nullptr;
};

}  // namespace

TEST_F(ForwardRamp, SpeedFollowsTheAccelerationCurveOverAThreeSecondRamp) {
    EXPECT_FLOAT_EQ(forward->timeToMaxVelocity, 3);
    // Each step uses the ramp position reached before it: the first runs at curve(0).
    Vec3 first = forward->Process(kStep, {100, 5, -7});
    EXPECT_FLOAT_EQ(forward->CurrentVelocity(), 0.2f * 30);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    EXPECT_FLOAT_EQ(first.z, 0.2f * 30 * kStep) << "the position passed in plays no part";

    struct Checkpoint {
        int steps;       // further steps run before the checkpoint's step
        float seconds;   // ramp position that step reads
        float velocity;  // speed it then uses
    };
    // Ramp fraction 0.2 -> 0.44 on the curve's first leg, 0.5 -> 0.8, 0.8 -> 0.92, then the top.
    const Checkpoint kCheckpoints[] = {{29, 0.6f, 13.2f}, {44, 1.5f, 24}, {44, 2.4f, 27.6f}, {29, 3, 30}, {100, 3, 30}};
    for (const Checkpoint& c : kCheckpoints) {
        Steps(c.steps);
        EXPECT_NEAR(forward->accelerationTime, c.seconds, 1e-4f);
        forward->Process(kStep, {});
        EXPECT_NEAR(forward->CurrentVelocity(), c.velocity, 1e-3f) << "at " << c.seconds << " s";
    }
    EXPECT_FLOAT_EQ(forward->accelerationTime, 3) << "the ramp stops at its top";
}

TEST_F(ForwardRamp, SlowingDownRunsTheRampBackFifteenTimesFaster) {
    Steps(160);  // past the top
    ASSERT_FLOAT_EQ(forward->accelerationTime, 3);
    forward->SetAccelerating(false);
    forward->Process(kStep, {});
    EXPECT_FLOAT_EQ(forward->CurrentVelocity(), 0.5f * 30) << "slowdownCurve(1) x maxVelocity";
    EXPECT_NEAR(forward->accelerationTime, 3 - 15 * kStep, 1e-5f);
    Steps(9);  // 0.2 s in all
    EXPECT_NEAR(forward->accelerationTime, 0, 1e-5f);
    Steps(5);
    EXPECT_EQ(forward->accelerationTime, 0);
    EXPECT_EQ(forward->CurrentVelocity(), 0);

    forward->SetAccelerating(true);
    forward->Process(kStep, {});
    EXPECT_FLOAT_EQ(forward->CurrentVelocity(), 0.2f * 30) << "speeding up again starts from the foot";
}

TEST_F(ForwardRamp, AccelerationIsCappedByTopSpeedAndOnlyTopSpeedResetsTheRamp) {
    forward->SetAcceleration(50);
    EXPECT_EQ(forward->Acceleration(), 30);
    EXPECT_FLOAT_EQ(forward->timeToMaxVelocity, 3) << "the ramp keeps its length until the top speed is set";
    forward->SetMaxVelocity(60);
    EXPECT_FLOAT_EQ(forward->timeToMaxVelocity, 2) << "60 / 30";
    forward->SetAcceleration(5);
    EXPECT_EQ(forward->Acceleration(), 5);
    EXPECT_FLOAT_EQ(forward->timeToMaxVelocity, 2);
}

TEST_F(ForwardRamp, ARampWithoutLengthRunsAtTheTopOfTheCurve) {
    for (float acceleration : {0.0f, -4.0f}) {
        forward->acceleration = acceleration;
        forward->SetMaxVelocity(30);
        forward->accelerationTime = 0;
        Vec3 step = forward->Process(kStep, {});
        if (acceleration == 0) {
            // Never reaching the top: the run stays at the foot of the curve.
            EXPECT_FLOAT_EQ(forward->CurrentVelocity(), 0.2f * 30);
        } else {
            EXPECT_FLOAT_EQ(forward->CurrentVelocity(), 30);
            EXPECT_EQ(forward->accelerationTime, 0);
        }
        EXPECT_TRUE(std::isfinite(step.z)) << "acceleration " << acceleration;
    }
    forward->acceleration = 0;
    forward->SetMaxVelocity(0);
    EXPECT_EQ(forward->Process(kStep, {}), Vec3{}) << "no speed, no NaN";
}
