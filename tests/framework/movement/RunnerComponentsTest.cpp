// The runner kit as a scene file describes it: a player that runs on turn-on, speeds up by
// level, steers within its lane and dies on a bad object, which stops the run.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/core/GameStateManager.h"
#include "framework/movement/GenericPlayer.h"
#include "framework/movement/PhysicForwardMovement.h"
#include "framework/movement/PhysicHorizontalMovement.h"
#include "framework/movement/PlayerMovementController.h"
#include "framework/movement/RunnerComponents.h"
#include "framework/movement/TouchInputManager.h"
#include "framework/movement/VelocityProgressionManager.h"
#include "tests/support/SceneFlowFixture.h"

using namespace engine;
using namespace Brindle;

namespace {

// A minimal concrete player with one field of its own, to show that a derived type can be
// registered and filled from a scene file. The default of 1 differs from the 3 in the scene, so a
// field that was not read is noticed.
class RunnerPlayer : public GenericPlayer {
public:
    int lives = 1;
};

// Objects refer to one another by path, such as "/Player". The rock is a trigger 1 deep centred at
// z = 6, so its near face is at z = 5.5, straight ahead of the runner. The loss reaches the
// controller through the OnLoss listener, which calls SetTurnOn with false on GAME_OVER.
const char* kScene = R"({"objects": [
  {"name": "GameState", "components": [{"type": "GameStateManager"}]},
  {"name": "OnLoss", "components": [{"type": "ChangeGameStateListener", "target": "GAME_OVER",
    "onGameState": [{"target": "/Player", "call": "PlayerMovementController.SetTurnOn", "args": [false]}]}]},
  {"name": "Touch", "components": [{"type": "TouchInputManager"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 400]}]},
  {"name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [
    {"type": "CharacterController"},
    {"type": "CharacterMovementController"},
    {"type": "PhysicForwardMovement", "maxVelocity": 20, "acceleration": 5,
     "accelerationCurve": [[0, 0.5], [1, 1]], "slowdownCurve": [[0, 0], [0.5, 0.25], [1, 1]]},
    {"type": "PhysicHorizontalMovement", "velocity": 4, "sensibility": 3, "horizontalLimit": 2.5},
    {"type": "PlayerMovementController", "turnOn": true},
    {"type": "Animator"},
    {"type": "AnimatorController", "animator": "/Player"},
    {"type": "RunnerPlayer", "animatorController": "/Player", "lives": 3}]},
  {"name": "Ghost", "components": [{"type": "RunnerPlayer"}]},
  {"name": "Progression", "components": [
    {"type": "VelocityProgressionManager", "motor": "/Player", "levelPlatau": 10, "maxVelocty": 40}]},
  {"name": "Rock", "tag": "BadObject", "position": [0, 1, 6], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 1]}]}
]})";

// Adds physics and the test's own player type to the shared scene fixture. The type has to be
// registered before Load, since the scene text names it.
class RunnerContent : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        RegisterGenericPlayer<RunnerPlayer>(engine::ComponentRegistry::Instance(), "RunnerPlayer")
            .Field("lives", &RunnerPlayer::lives);
        runtime.AddSystem(&physics);
    }
    // The system dies before the base's runtime: the scene goes first, while it still hears of it.
    void TearDown() override {
        runtime.LoadEmptyScene("torn down");
        SceneFlowFixture::TearDown();
    }
    // The second argument is the name that load errors report, which the malformed curve test
    // looks for.
    void Load(const std::string& text) { LoadText(text, "runner.json"); }

    PhysicsSystem physics;
};

}  // namespace

TEST_F(RunnerContent, ASceneFileSetsEveryFieldAndABadObjectEndsTheRun) {
    // Stored before the load because the progression works out the top speed from it as the scene
    // starts: 20 + (40 - 20) * 5 / 10 = 30.
    Store().SetInt("LEVEL", 5);
    Load(kScene);
    Frame();
    auto& forward = *Find<PhysicForwardMovement>();
    EXPECT_FLOAT_EQ(forward.MaxVelocity(), 30) << "half way from 20 to 40 at level 5 of 10";
    EXPECT_FLOAT_EQ(forward.Acceleration(), 5);
    // The ramp follows the raised top speed, 30 / 5 = 6 s, and not the file's 20 / 5 = 4 s.
    EXPECT_FLOAT_EQ(forward.timeToMaxVelocity, 6);
    EXPECT_FLOAT_EQ(forward.accelerationCurve.Evaluate(0.5f), 0.75f);
    // Lies on the curve's second leg, halfway from 0.25 to 1. Read as a straight line from end to
    // end it would give 0.75, so a lost middle key shows.
    EXPECT_FLOAT_EQ(forward.slowdownCurve.Evaluate(0.75f), 0.625f);
    auto& steer = *Find<PhysicHorizontalMovement>();
    EXPECT_EQ(steer.velocity, 4);
    EXPECT_EQ(steer.sensibility, 3);
    EXPECT_EQ(steer.horizontalLimit, 2.5f);
    // The scene file sets no input manager for the steering, so this one was found in the scene.
    EXPECT_EQ(steer.inputManager, Find<TouchInputManager>());
    auto& player = *ActiveScene().Find("/Player")->GetComponent<RunnerPlayer>();
    EXPECT_EQ(player.lives, 3);
    auto& run = *ActiveScene().Find("/Player")->GetComponent<PlayerMovementController>();
    EXPECT_TRUE(run.TurnOn());
    EXPECT_EQ(run.movements.size(), 2u);
    EXPECT_NE(ActiveScene().Find("/Ghost")->GetComponent<PlayerMovementController>(), nullptr)
        << "a registered player brings its movement controller";

    // The run starts at 0.5 * 30 = 15 units/s and speeds up, so it covers the 5.5 units to the
    // rock in under 0.4 s of game time.
    Frame(60);
    EXPECT_EQ(Find<GameStateManager>()->GameState(), GameState::GAME_OVER);
    EXPECT_EQ(ActiveScene().Find("/Player")->GetComponent<Animator>()->CurrentStateName(), "Fall");
    EXPECT_FALSE(run.TurnOn()) << "the loss, bound in the scene, stopped the run";
    float z = ActiveScene().Find("/Player")->GetTransform().Position().z;
    EXPECT_LT(z, 5.5f);
    Frame(10);
    // Exact equality: after the loss the runner must not creep forward at all.
    EXPECT_EQ(ActiveScene().Find("/Player")->GetTransform().Position().z, z);
}

TEST_F(RunnerContent, ACurveWhoseTimesDoNotIncreaseStopsTheLoadNamingIt) {
    try {
        // The third key goes back from time 1 to 0.5. The curve sits on the second line of this
        // text, which is where the ":2:" in the expected message comes from.
        Load(R"({"objects": [{"name": "Runner", "components": [
          {"type": "PhysicForwardMovement", "accelerationCurve": [[0, 0], [1, 1], [0.5, 1]]}]}]})");
        // Without this a load that succeeds would skip the catch block, and the test would pass
        // with nothing checked.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("runner.json:2:"), std::string::npos) << message;
        EXPECT_NE(message.find("must increase"), std::string::npos) << message;
    }
}
