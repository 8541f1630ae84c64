/*
 * Drives the movement components through engine frames on a small physics world and checks where
 * their objects end up. The fixture adds the physics system before a test builds its objects, so a
 * frame of kStep seconds carries a requested move through the controller into the transform. Tests
 * place objects, push the placement to the physics with SyncTransforms where colliders are
 * involved, make a request, run a frame and then read positions. The direction-and-length
 * interpolation used by the follower is also checked alone, without a world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/movement/CharacterMovementController.h"
#include "framework/movement/FollowPlayer.h"
#include "framework/movement/Gravity.h"
#include "framework/movement/RigibodyMovementController.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::CharacterMovementController;
using Brindle::FollowPlayer;
using Brindle::Gravity;
using Brindle::RigibodyMovementController;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;

// Runs after the controller in each physics step and notes where the character got to.
class StepTrace : public Behaviour {
public:
    static constexpr int kExecutionOrder = 100;
    void OnPhysicsStep() override { heights.push_back(GetTransform().Position().y); }
    std::vector<float> heights;
};

class Movers : public ::testing::Test {
protected:
    void SetUp() override { world.runtime.AddSystem(&physics); }

    SceneObject& Floor() {
        SceneObject& floor = world.Create("Floor");
        // The box is 1 high, so a centre at y = -0.5 puts its top face at y = 0. A character
        // standing on it has its transform at y = 1.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 40};
        Physics::SyncTransforms();
        return floor;
    }

    // Members are destroyed in reverse order, so declaring this before world lets the runtime go
    // first while the system it refers to still exists.
    PhysicsSystem physics;  // outlives the runtime
    TestWorld world;
};

}  // namespace

TEST_F(Movers, CharacterMoveKeepsOnlyTheLastMoveBeforeAStep) {
    Floor();
    SceneObject& o = world.Create("Runner");
    o.GetTransform().SetPosition({0, 1, 0});
    o.AddComponent<CharacterController>();
    auto& runner = o.AddComponent<CharacterMovementController>();
    Physics::SyncTransforms();
    world.RunFrames(3, kStep);  // settle on the floor
    runner.Move({1, 0, 0});
    // The second request replaces the first instead of adding to it: x stays 0 and z moves by 0.5.
    runner.Move({0, 0, 0.5f});
    world.Frame(kStep);
    EXPECT_NEAR(o.GetTransform().Position().x, 0, 1e-4f);
    EXPECT_NEAR(o.GetTransform().Position().z, 0.5f, 1e-4f);
    // Used up by that step.
    world.Frame(kStep);
    EXPECT_NEAR(o.GetTransform().Position().z, 0.5f, 1e-4f);
    EXPECT_EQ(runner.nextMovement, Vec3{});
}

TEST_F(Movers, AirborneFallGrowsOneStepEachStepUntilItLands) {
    Floor();
    SceneObject& o = world.Create("Faller");
    o.GetTransform().SetPosition({0, 1 + 0.9f, 0});
    o.AddComponent<CharacterController>();
    auto& faller = o.AddComponent<CharacterMovementController>();
    auto& trace = o.AddComponent<StepTrace>();
    Physics::SyncTransforms();
    world.RunFrames(12, kStep);
    // Drops of 0.02, 0.04, 0.06, ... until the capsule's foot reaches the floor 0.9 below.
    std::vector<float>& h = trace.heights;
    ASSERT_GE(h.size(), 8u);
    float start = 1.9f;
    for (size_t i = 0; i < 5; ++i) {
        // The drops add up as a triangular number. At i = 2 the sum is 0.02 * 3 * 4 / 2 = 0.12, so
        // the height is 1.78. The fifth drop brings the total to 0.3, still well above the floor,
        // so landing cannot disturb these five readings.
        float fallen = 0.02f * static_cast<float>((i + 1) * (i + 2)) / 2.0f;
        EXPECT_NEAR(h[i], start - fallen, 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(h.back(), 1, 1e-2f);
    // On the ground the time is back to one step's worth, not the sum of the twelve steps. A value
    // left over from the fall would make the next fall start too fast.
    EXPECT_NEAR(faller.jumpingTime, 0.02f, 1e-6f);
}

TEST_F(Movers, RigidBodyMoverTakesTargetPositionsThroughThePhysics) {
    SceneObject& o = world.Create("Cart");
    o.AddComponent<BoxCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    auto& cart = o.AddComponent<RigibodyMovementController>();
    Physics::SyncTransforms();
    cart.Move({2, 0, 3});
    cart.Rotate(Quat::Euler(0, 90, 0));
    // Move and Rotate set targets for the body; the transform keeps its old pose until the physics
    // step runs.
    EXPECT_EQ(o.GetTransform().Position(), Vec3{});
    world.Frame(kStep);
    EXPECT_NEAR(Vec3::Distance(cart.Postion(), {2, 0, 3}), 0, 1e-4f);
    EXPECT_NEAR(Quat::Angle(cart.Rotation(), Quat::Euler(0, 90, 0)), 0, 0.1f);
    EXPECT_NEAR(Vec3::Distance(o.GetTransform().Position(), {2, 0, 3}), 0, 1e-4f);
}

TEST_F(Movers, FollowerEasesTowardTargetPlusOffsetOnTheChosenAxes) {
    SceneObject& target = world.Create("Target");
    target.GetTransform().SetPosition({10, 4, 6});
    auto& follower = world.Spawn<FollowPlayer>("Camera");
    follower.SetTarget(&target.GetTransform());
    follower.SetOffset({0, 5, -5});
    follower.smoothSpeed = 100;  // factor 2 per step: clamped to 1, straight there
    world.Frame(kStep);
    EXPECT_NEAR(Vec3::Distance(follower.GetTransform().Position(), {10, 9, 1}), 0, 1e-4f);

    // With the axes switched off the target's position drops out and the goal is the bare offset
    // {0, 5, -5}, not the spot where the follower stood. The factor is 25 * 0.02 = 0.5.
    follower.folowX = follower.folowY = follower.folowZ = false;
    follower.smoothSpeed = 25;  // half way each step
    Vec3 from = follower.GetTransform().Position();
    world.Frame(kStep);
    EXPECT_NEAR(Vec3::Distance(follower.GetTransform().Position(), FollowPlayer::Slerp(from, {0, 5, -5}, 0.5f)), 0, 1e-4f);
    world.RunFrames(30, kStep);
    EXPECT_NEAR(Vec3::Distance(follower.GetTransform().Position(), {0, 5, -5}), 0, 1e-3f);
}

TEST(FollowPlayerSlerp, TurnsTheDirectionAndEasesTheLength) {
    Vec3 half = FollowPlayer::Slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(half.Length(), 3, 1e-5f);
    EXPECT_NEAR(Vec3::Angle(half, {1, 0, 1}), 0, 1e-3f);
    EXPECT_EQ(FollowPlayer::Slerp({1, 2, 3}, {4, 5, 6}, 0), (Vec3{1, 2, 3}));
    // Opposite directions leave the plane of the turn undefined, so the halfway check looks at the
    // length alone: (1 + 3) / 2 = 2.
    EXPECT_NEAR(Vec3::Distance(FollowPlayer::Slerp({1, 0, 0}, {-3, 0, 0}, 1), {-3, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(FollowPlayer::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f).Length(), 2, 1e-4f);
    // A zero vector has no direction to turn from; the result grows along the end vector instead,
    // 0.25 * 2 = 0.5.
    EXPECT_NEAR(Vec3::Distance(FollowPlayer::Slerp({}, {0, 2, 0}, 0.25f), {0, 0.5f, 0}), 0, 1e-6f);
}

TEST_F(Movers, GravitySetterSetsTheWorldsGravity) {
    SceneObject& o = world.Create("Gravity");
    // The object stays inactive while the field is set, so the value is already in place when
    // activation applies it.
    o.SetActive(false);
    auto& gravity = o.AddComponent<Gravity>();
    gravity.gravity = {0, -20, 1};
    o.SetActive(true);
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -20, 1}));
    // The whole vector is replaced, not just y: the z of 1 set earlier becomes 0.
    gravity.ChangeGravity(-3);
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -3, 0}));
}
