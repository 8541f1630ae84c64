/*
 * Stores and announces state changes; the equality check stops a handler that requests the state
 * it was just given from recursing.
 */
#include "framework/core/GameStateManager.h"

namespace Brindle {

void GameStateManager::SetState(Brindle::GameState state) {
    if (state == gameState_) return;
    gameState_ = state;
    onChangeGameState.Invoke(state);
}

}  // namespace Brindle
