/*
 * Maps the win flag to a state and requests it from the scene's manager.
 */
#include "game/levels/ForceLevelResult.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"

namespace Brindle::Puffgrove {

bool ForceLevelResult(bool win) {
    GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
    // A non-null manager may already be destroyed, so both are tested.
    if (!manager || manager->IsDestroyed()) return false;
    manager->SetState(win ? GameState::WIN : GameState::GAME_OVER);
    return true;
}

}  // namespace Brindle::Puffgrove
