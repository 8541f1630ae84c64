/*
 * Checks how a level's result follows from its progression bar. The fixture builds three scene
 * objects, wires the check to the state manager and the bar by hand, and records state changes in
 * one vector. The tests leave the bar as it is or mark it good, move between states, call the
 * check, and read the outcome from the order of the recorded states.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/GameStateManager.h"
#include "game/levels/CheckProgression.h"
#include "game/levels/ProgressionBar.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

class CheckProgressionTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        LoadBuilt([](engine::Scene& s) {
            auto& manager = s.CreateObject("GameState").AddComponent<GameStateManager>();
            auto& bar = s.CreateObject("Bar").AddComponent<ProgressionBar>();
            auto& check = s.CreateObject("Check").AddComponent<CheckProgression>();
            check.gameStateManager = &manager;
            check.progressionBar = &bar;
        });
        Find<GameStateManager>()->onChangeGameState.AddListener([this](GameState s) { states.push_back(s); });
    }
    void Check() { Find<CheckProgression>()->Check(); }
    void Enter(GameState s) { Find<GameStateManager>()->SetState(s); }
    std::vector<GameState> states;
};

TEST_F(CheckProgressionTest, WithoutVictoryTheLevelIsLostAndLaterChecksDoNothing) {
    Check();
    Find<ProgressionBar>()->SetGood();
    // Leaving GAME_OVER by hand shows that the stop is remembered apart from the current state:
    // the bar is good by now, so a check that still ran would add WIN after PLAYING.
    Enter(GameState::PLAYING);
    Check();
    EXPECT_EQ(states, (std::vector<GameState>{GameState::GAME_OVER, GameState::PLAYING}));
}

TEST_F(CheckProgressionTest, AVictoryWinsAndAWinDoesNotStopLaterChecks) {
    Find<ProgressionBar>()->SetGood();
    Check();
    Enter(GameState::PLAYING);
    Check();
    EXPECT_EQ(states, (std::vector<GameState>{GameState::WIN, GameState::PLAYING, GameState::WIN}));
}

TEST_F(CheckProgressionTest, AGameOverFromElsewhereAlsoEndsTheChecks) {
    Find<ProgressionBar>()->SetGood();
    Enter(GameState::GAME_OVER);
    Enter(GameState::PLAYING);
    Check();
    EXPECT_EQ(states.back(), GameState::PLAYING);
}

}  // namespace
