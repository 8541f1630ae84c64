/*
 * Checks that a state pairs its name with the animator's hash of it, and that the controller can
 * play by either on a real Animator. The second test is one running sequence: each step starts
 * from what the last one left, and a call that should do nothing is judged by the earlier state
 * still playing.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "framework/movement/AnimatorController.h"
#include "framework/movement/AnimatorState.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::AnimatorController;
using Brindle::AnimatorState;
using testing_support::TestWorld;

TEST(AnimatorStates, CarryTheirNameAndTheAnimatorsHashOfIt) {
    for (const auto& state : {AnimatorController::Running, AnimatorController::Idle, AnimatorController::AskForHelp})
        EXPECT_EQ(state->State(), Animator::StringToHash(state->Name()));
    EXPECT_EQ(AnimatorController::Running->Name(), "Running");
    EXPECT_EQ(AnimatorController::AskForHelp->Name(), "AskForHelp");
    auto walking = AnimatorState::Create("Walking");
    EXPECT_EQ(walking->State(), Animator::StringToHash("Walking"));
}

TEST(AnimatorControllers, PlayByHashOrByNameAndIgnoreAMissingAnimator) {
    TestWorld world;
    SceneObject& figure = world.Create("Figure");
    auto& animator = figure.AddComponent<Animator>();
    auto& controller = figure.AddComponent<AnimatorController>();
    controller.animator = &animator;

    controller.SetState(*AnimatorController::Running);
    EXPECT_TRUE(animator.IsPlaying("Running"));
    controller.SetState(std::string("Sweep Fall"));
    EXPECT_EQ(animator.CurrentStateName(), "Sweep Fall");
    // An empty reference is ignored, so the state set by name keeps playing.
    controller.SetState(Brindle::AnimatorStateRef());
    EXPECT_EQ(animator.CurrentStateName(), "Sweep Fall");
    controller.SetState(AnimatorController::Idle);
    EXPECT_TRUE(animator.IsPlaying(AnimatorController::Idle->State()));

    controller.animator = nullptr;
    controller.SetState(AnimatorController::Running);
    controller.SetState(std::string("Fall"));
    // Idle is left from the last call that still had an animator; neither of the two calls after
    // it reached this one.
    EXPECT_TRUE(animator.IsPlaying("Idle"));
}
