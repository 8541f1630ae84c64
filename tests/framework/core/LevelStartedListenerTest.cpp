/*
 * Exercises two action and listener pairs, one for the start of a level and one for the finish
 * line. An action raises a static event, the matching listener in the scene reacts and raises its
 * own event, and the fixture records each state the manager announces. Both pairs act once per
 * scene, but only the start pair moves the game state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/FinishLineCrossedAction.h"
#include "framework/core/FinishLineCrossedListener.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/LevelStartAction.h"
#include "framework/core/LevelStartedListener.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

class ActionPairTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        LoadBuilt([](engine::Scene& s) {
            s.CreateObject("GameState").AddComponent<GameStateManager>();
            s.CreateObject("Start").AddComponent<LevelStartAction>();
            s.CreateObject("Started").AddComponent<LevelStartedListener>();
            s.CreateObject("Finish").AddComponent<FinishLineCrossedAction>();
            s.CreateObject("Crossed").AddComponent<FinishLineCrossedListener>();
        });
        // Subscribed after the scene is built, so the list holds only changes made by the test
        // body.
        Find<GameStateManager>()->onChangeGameState.AddListener([this](GameState s) { states.push_back(s); });
    }
    std::vector<GameState> states;
};

TEST_F(ActionPairTest, TheStartActionStartsPlayOncePerScene) {
    int started = 0;
    Find<LevelStartedListener>()->onLevelStarted.AddListener([&] {
        ++started;
        // Checked inside the handler because a check after Execute couldn't tell whether the state
        // moved before or after the event.
        EXPECT_EQ(Find<GameStateManager>()->GameState(), GameState::PLAYING) << "PLAYING comes first";
    });
    Find<LevelStartAction>()->Execute();
    // Moves away from PLAYING so that a second start would be visible. The second Execute must add
    // neither a PLAYING entry nor another call.
    Find<GameStateManager>()->SetState(GameState::READY);
    Find<LevelStartAction>()->Execute();
    EXPECT_EQ(states, (std::vector<GameState>{GameState::PLAYING, GameState::READY}));
    EXPECT_EQ(started, 1);
}

TEST_F(ActionPairTest, ADestroyedListenerNeverRuns) {
    ActiveScene().Destroy(*ActiveScene().Find("/Started"));
    ActiveScene().Destroy(*ActiveScene().Find("/Crossed"));
    Find<LevelStartAction>()->Execute();
    Find<FinishLineCrossedAction>()->Execute();
    // With the listener gone the start action changes no state, so the move to PLAYING depends on
    // the listener and not on the action alone.
    EXPECT_TRUE(states.empty());
    // These events are static and outlive the scene; a handler left behind would refer to a
    // destroyed object.
    EXPECT_FALSE(LevelStartAction::OnGameStarted.HasHandlers());
    EXPECT_FALSE(FinishLineCrossedAction::OnFinishLineCrossed.HasHandlers());
}

TEST_F(ActionPairTest, TheFinishLineIsCrossedOnce) {
    int crossed = 0;
    Find<FinishLineCrossedListener>()->OnFinishLineCrossed.AddListener([&] { ++crossed; });
    Find<FinishLineCrossedAction>()->Execute();
    Find<FinishLineCrossedAction>()->Execute();
    EXPECT_EQ(crossed, 1);
    EXPECT_TRUE(states.empty()) << "crossing the line moves no state by itself";
}

}  // namespace
