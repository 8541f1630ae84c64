/*
 * Drives a capsule player through whole frames of a small world and checks how a joystick becomes
 * movement, turning, animation and pushes on touched bodies. The fixture links the joystick to the
 * steering component, which feeds the mover beside it, and hands the mover the animator controller
 * of a child model. Tests set pointer and stick, run frames and read the results back from the
 * components. A stick is read in one frame and moves the player from the next, so the distances
 * expected count one step fewer than the frames run.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterJoystickController.h"
#include "game/player/CharacterMover.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::AnimatorController;
using Brindle::Puffgrove::CharacterJoystickController;
using Brindle::Puffgrove::CharacterMover;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// Notes the velocity of each body the character touches, after the mover has pushed it.
class HitProbe : public Component {
public:
    // `hits` rises on any contact, while `seen` changes only when the collider has a body, so it
    // keeps the last body's velocity. SetUp adds this probe after the mover, because the reading
    // is only useful once the mover has pushed.
    void OnControllerHit(const ControllerHit& hit) override {
        if (hit.rigidbody) seen = hit.rigidbody->Velocity();
        ++hits;
    }
    Vec3 seen;
    int hits = 0;
};

// A capsule player at height 1 facing +z, steered by a joystick, with an animated model.
class Player : public ::testing::Test {
protected:
    // Input is static and outlives a test, so it is reset before anything reads it. The systems
    // are registered before the objects that need them are created.
    void SetUp() override {
        Input::Reset();
        world.runtime.AddSystem(&input);
        world.runtime.AddSystem(&physics);
        joystick = &world.Create("Joystick").AddComponent<Joystick>();

        SceneObject& player = world.Create("Player");
        player.GetTransform().SetPosition({0, 1, 0});
        controller = &player.AddComponent<CharacterController>();
        mover = &player.AddComponent<CharacterMover>();
        steering = &player.AddComponent<CharacterJoystickController>();
        steering->joystick = joystick;
        probe = &player.AddComponent<HitProbe>();

        SceneObject& model = world.Create("Model", &player.GetTransform());
        animator = &model.AddComponent<Animator>();
        animatorController = &model.AddComponent<AnimatorController>();
        animatorController->animator = animator;
        // The animator controller sits on the child model and not beside the mover, so it is
        // handed over explicitly.
        mover->SetAnimatorController(animatorController);
        Physics::SyncTransforms();
    }

    // Steering needs both halves: a pointer that is down and a stick direction. A direction alone
    // does nothing, which one of the tests below relies on.
    void Touch(Vec2 stick) {
        Input::SimulatePointer(true, {100, 100});
        joystick->SetDirection(stick);
    }
    // Lifts the pointer only; the direction given to the stick is not cleared here, so a stop
    // after this comes from the missing touch.
    void Release() { Input::SimulatePointer(false, {100, 100}); }
    Vec3 Position() const { return mover->GetTransform().Position(); }
    bool Running() const { return animator->IsPlaying(AnimatorController::Running->State()); }
    bool Idle() const { return animator->IsPlaying(AnimatorController::Idle->State()); }

    // Gravity is off so that a free body keeps its height and has zero velocity until something
    // pushes it.
    Rigidbody& Crate(Vec3 position, bool kinematic) {
        SceneObject& o = world.Create(kinematic ? "Pillar" : "Crate");
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>();
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = 3;
        body.useGravity = false;
        body.SetIsKinematic(kinematic);
        Physics::SyncTransforms();
        return body;
    }

    InputSystem input;
    PhysicsSystem physics;  // both outlive the runtime, which tells them when the scene unloads
    TestWorld world;
    Joystick* joystick = nullptr;
    CharacterController* controller = nullptr;
    CharacterMover* mover = nullptr;
    CharacterJoystickController* steering = nullptr;
    HitProbe* probe = nullptr;
    Animator* animator = nullptr;
    AnimatorController* animatorController = nullptr;
};

}  // namespace

TEST_F(Player, WalksAtFullSpeedAtItsHeightAndSwitchesRunningAndIdle) {
    world.Frame(kStep);
    EXPECT_TRUE(Idle());
    Touch({0.5f, 0});  // half deflected still means full speed
    world.RunFrames(26, kStep);
    EXPECT_TRUE(Running());
    // The first frame reads the stick; 25 steps of 10 units a second follow.
    EXPECT_NEAR(Position().x, 5, 1e-3f);
    EXPECT_NEAR(Position().y, 1, 1e-5f);

    // Lifted to 3, the player must be back at 1 after a single frame: the mover holds the height
    // it started at.
    mover->GetTransform().SetPosition({Position().x, 3, 0});
    world.Frame(kStep);
    EXPECT_NEAR(Position().y, 1, 1e-5f);

    Release();
    // One frame to read the release and one for it to take effect; from then on the position must
    // not change at all, hence the exact comparison below.
    world.RunFrames(2, kStep);
    EXPECT_TRUE(Idle());
    float stoppedAt = Position().x;
    world.RunFrames(5, kStep);
    EXPECT_EQ(Position().x, stoppedAt);
}

// A touch with a zero stick has no direction to face, so it must count as rest and not turn the
// player toward a zero vector.
TEST_F(Player, StickAtRestWhileTouchingNeitherTurnsNorMoves) {
    Touch({0, 0});
    world.RunFrames(5, kStep);
    EXPECT_TRUE(Idle());
    EXPECT_NEAR(Position().x, 0, 1e-6f);
    EXPECT_NEAR(Position().z, 0, 1e-6f);
    EXPECT_NEAR(Quat::Angle(mover->Rotation(), Quat::Identity()), 0, 1e-3f);
}

TEST_F(Player, TurnsAtMostTheTurningSpeedWhileMovingAlongTheStick) {
    Touch({-1, 0});
    world.Frame(kStep);  // reads the stick
    world.Frame(kStep);
    // 250 degrees a second for one 0.02 s step, toward -x; the move already goes along -x.
    EXPECT_NEAR(Quat::Angle(mover->Rotation(), Quat::Identity()), 5, 0.01f);
    EXPECT_NEAR(Position().x, -0.2f, 1e-4f);
    EXPECT_NEAR(Position().z, 0, 1e-4f);
    // Facing -x from +z is a quarter turn, 90 / 5 = 18 steps. One is done, so 20 more are enough
    // to finish it.
    world.RunFrames(20, kStep);
    EXPECT_NEAR(Vec3::Angle(mover->GetTransform().Forward(), Vec3::Left()), 0, 0.01f);
}

TEST_F(Player, NoTouchMeansNoSteeringEvenWithTheStickHeld) {
    joystick->SetDirection({1, 0});
    world.RunFrames(5, kStep);
    EXPECT_EQ(steering->direction, Vec3{});
    EXPECT_NEAR(Position().x, 0, 1e-6f);
}

TEST_F(Player, WalkingIntoAFreeBodyGivesItFiveTimesTheMoveDirection) {
    Rigidbody& crate = Crate({1.5f, 1, 0}, false);
    Touch({1, 0});
    world.RunFrames(4, kStep);
    ASSERT_GT(probe->hits, 0);
    // The stick gives the direction (1, 0, 0), and five times that is 5 along x; the crate's mass
    // of 3 plays no part in the number.
    EXPECT_NEAR(probe->seen.x, 5, 1e-3f);
    EXPECT_NEAR(probe->seen.y, 0, 1e-3f);
    EXPECT_NEAR(probe->seen.z, 0, 1e-3f);
    // One step at 5 units a second carries the crate 0.1, from 1.5 to 1.6, so passing 1.55 shows
    // that the body really moves.
    EXPECT_GT(crate.Position().x, 1.55f);
}

TEST_F(Player, KinematicBodiesAndDisabledMoversPushNothing) {
    Rigidbody& pillar = Crate({1.5f, 1, 0}, true);
    Touch({1, 0});
    // Nine steps of 0.2 would take an unblocked player to 1.8, beyond the pillar's centre, so the
    // bound on x below proves that it was stopped.
    world.RunFrames(10, kStep);
    ASSERT_GT(probe->hits, 0);
    EXPECT_EQ(pillar.Velocity(), Vec3{});
    EXPECT_NEAR(pillar.Position().x, 1.5f, 1e-6f);
    EXPECT_LT(Position().x, 1.0f + 1e-3f);

    mover->SetEnabled(false);
    Rigidbody& crate = Crate({Position().x, 1, 1.5f}, false);
    int before = probe->hits;
    // Moves the controller directly, since the disabled mover no longer does. The rising hit count
    // proves the contact, so a crate at rest means no push and not a miss.
    controller->Move({0, 0, 3});
    EXPECT_GT(probe->hits, before);
    EXPECT_EQ(crate.Velocity(), Vec3{});
}

TEST_F(Player, MoverWithoutAnimatorControllerStillMoves) {
    mover->SetAnimatorController(nullptr);
    Touch({0, 1});
    // One frame reads the stick, then ten steps of 0.2 make 2 units; the stick's y becomes world
    // z.
    world.RunFrames(11, kStep);
    EXPECT_NEAR(Position().z, 2, 1e-3f);
    EXPECT_FALSE(animator->IsPlaying(AnimatorController::Running->State()));
}

TEST_F(Player, SetIdleAndSetAnimationPickTheStates) {
    // Replaces the state played at rest. The mover picks it in its next frame, so one frame has to
    // pass before the check.
    mover->SetIdle("AskForHelp");
    world.Frame(kStep);
    EXPECT_TRUE(animator->IsPlaying("AskForHelp"));
    mover->SetEnabled(false);
    mover->SetAnimation("Overhead Squat");
    world.RunFrames(3, kStep);
    // A disabled mover picks nothing, so the squat holds.
    EXPECT_EQ(animator->CurrentStateName(), "Overhead Squat");
    EXPECT_EQ(mover->Animator(), animator);
}
