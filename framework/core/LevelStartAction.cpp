/*
 * Raises the event on each call; limiting a start to one is left to the listener.
 */
#include "framework/core/LevelStartAction.h"

namespace Brindle {

void LevelStartAction::Execute() {
    if (OnGameStarted.HasHandlers()) OnGameStarted.Raise();
}

}  // namespace Brindle
