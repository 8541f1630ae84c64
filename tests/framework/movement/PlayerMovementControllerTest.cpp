// The runner on a real physics world: a character controller moved by the sum of the forward
// and sideways pieces.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "framework/movement/CharacterMovementController.h"
#include "framework/movement/MovementComposition.h"
#include "framework/movement/PhysicForwardMovement.h"
#include "framework/movement/PlayerMovementController.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::CharacterMovementController;
using Brindle::MovementComposition;
using Brindle::PhysicForwardMovement;
using Brindle::PlayerMovementController;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;

// A fixed sideways push that notes the positions it was given.
class Push : public MovementComposition {
public:
    // Returns the same displacement whatever deltaTime is, so the expected sideways travel is the
    // number of steps times 0.01. The two recorded lists grow together, one entry per call, and
    // double as a call counter for the tests.
    Vec3 Process(float deltaTime, Vec3 currentPosition) override {
        seen.push_back(currentPosition);
        steps.push_back(deltaTime);
        return push;
    }
    Vec3 push{0.01f, 0, 0};
    std::vector<Vec3> seen;
    std::vector<float> steps;
};

// Leaves the runner standing on the floor with its controller still turned off, so a test starts
// from rest and decides itself when the run begins. The raw pointers refer to components owned by
// the scene objects in world and are valid as long as the scene is.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        world.runtime.AddSystem(&physics);
        SceneObject& floor = world.Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {40, 1, 400};
        // Built in one batch, as a scene file is, so the controller finds every piece.
        world.GetScene().BeginBatch();
        runner = &world.Create("Runner");
        runner->GetTransform().SetPosition({0, 1, 0});
        runner->AddComponent<CharacterController>();
        runner->AddComponent<CharacterMovementController>();
        // Forward is added before push, and the controller's list of movements is expected in that
        // same order.
        forward = &runner->AddComponent<PhysicForwardMovement>();
        push = &runner->AddComponent<Push>();
        controller = &runner->AddComponent<PlayerMovementController>();
        world.GetScene().EndBatch();
        Physics::SyncTransforms();
        world.RunFrames(3, kStep);  // settle on the floor
    }
    Vec3 Position() const { return runner->GetTransform().Position(); }

    PhysicsSystem physics;  // outlives the runtime
    TestWorld world;
    SceneObject* runner = nullptr;
    PhysicForwardMovement* forward = nullptr;
    Push* push = nullptr;
    PlayerMovementController* controller = nullptr;
};

}  // namespace

// Three frames have already run in SetUp, so an empty push->seen shows that the pieces were not
// even asked for a move while the controller was off.
TEST_F(Runner, NothingMovesUntilTurnedOn) {
    EXPECT_FALSE(controller->Enabled());
    EXPECT_FALSE(forward->Enabled());
    EXPECT_FALSE(push->Enabled());
    EXPECT_TRUE(push->seen.empty());
    EXPECT_NEAR(Position().z, 0, 1e-4f);
    EXPECT_EQ(controller->movements, (std::vector<MovementComposition*>{forward, push}))
        << "in their order on the object";
}

TEST_F(Runner, EachStepMovesByTheSumOfThePiecesFromTheSamePosition) {
    // A flat curve removes the ramp: the speed is 1 * 30 from the first step, which is 30 * 0.02 =
    // 0.6 units of z per step.
    forward->accelerationCurve.keys = {{0, 1}, {1, 1}};  // full speed at once: 30 units/s
    controller->SetTurnOn(true);
    EXPECT_TRUE(forward->Enabled());
    EXPECT_TRUE(push->Enabled());
    Vec3 before = Position();
    world.Frame(kStep);
    ASSERT_EQ(push->seen.size(), 1u);
    EXPECT_NEAR(Vec3::Distance(push->seen[0], before), 0, 1e-5f) << "the position before the step's move";
    EXPECT_FLOAT_EQ(push->steps[0], static_cast<float>(kStep));
    EXPECT_NEAR(Position().z - before.z, 30 * kStep, 1e-3f) << "applied in the step it was made for";
    EXPECT_NEAR(Position().x - before.x, 0.01f, 1e-4f);
    world.RunFrames(9, kStep);
    // Ten steps in all since before was taken: 10 * 0.6 = 6 units forward and 10 * 0.01 = 0.1
    // sideways.
    EXPECT_NEAR(Position().z - before.z, 10 * 30 * kStep, 1e-2f);
    EXPECT_NEAR(Position().x - before.x, 0.1f, 1e-3f);
}

TEST_F(Runner, TurningOffStopsAtOnceAndTheRampResumesWhereItWas) {
    controller->SetTurnOn(true);
    world.RunFrames(50, kStep);  // one second up a three-second ramp
    float rampAt = forward->accelerationTime;
    EXPECT_NEAR(rampAt, 1, 1e-4f);
    size_t processed = push->seen.size();

    controller->SetTurnOn(false);
    // Taken right after turning off and before another frame, so a move still waiting in the
    // character controller would show up as drift in the next twenty frames.
    Vec3 stopped = Position();
    world.RunFrames(20, kStep);
    EXPECT_NEAR(Vec3::Distance(Position(), stopped), 0, 1e-4f);
    EXPECT_EQ(push->seen.size(), processed);
    // Compared exactly: the ramp time neither advances nor runs back while the controller is off.
    EXPECT_EQ(forward->accelerationTime, rampAt);

    controller->SetTurnOn(true);
    world.Frame(kStep);
    // The step reads the ramp position reached before it, 1 s of 3, so the curve gives 1/3 and the
    // speed is 30 / 3 = 10. A ramp restarted by turning on would read the foot of the curve
    // instead.
    EXPECT_NEAR(forward->CurrentVelocity(), 30.0f / 3, 1e-3f) << "linear ramp read at 1 s of 3";
}
