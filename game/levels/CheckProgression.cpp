/*
 * Turns the progression bar's verdict into the end state of the level, unless the level was
 * already lost.
 */
#include "game/levels/CheckProgression.h"

#include "framework/core/GameStateManager.h"
#include "game/levels/ProgressionBar.h"

namespace Brindle::Puffgrove {

void CheckProgression::OnCreate() {
    if (gameStateManager) gameStateManager->onChangeGameState.AddListener(this, &CheckProgression::ChangeStateHandler);
}

void CheckProgression::ChangeStateHandler(GameState state) {
    if (state == GameState::GAME_OVER) checked_ = true;
}

void CheckProgression::Check() {
    if (checked_ || !gameStateManager) return;
    // Without a progression bar there is no victory, so the level ends in GAME_OVER.
    bool victory = progressionBar && progressionBar->victory;
    gameStateManager->SetState(victory ? GameState::WIN : GameState::GAME_OVER);
}

}  // namespace Brindle::Puffgrove
