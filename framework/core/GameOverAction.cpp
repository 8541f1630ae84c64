/*
 * Raises a static event, so a listener needs no pointer to the action.
 */
#include "framework/core/GameOverAction.h"

namespace Brindle {

void GameOverAction::Execute() {
    if (OnGameOver.HasHandlers()) OnGameOver.Raise();
}

}  // namespace Brindle
