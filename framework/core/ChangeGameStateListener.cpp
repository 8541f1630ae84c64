/*
 * Subscribes once to the manager's state event and passes on only the state that equals `target`.
 */
#include "framework/core/ChangeGameStateListener.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"

namespace Brindle {

void ChangeGameStateListener::LoadEvent() {
    if (loaded_) return;
    GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
    if (!manager || manager->IsDestroyed()) return;
    // Set only after a live manager was found, so a failed try in OnCreate is repeated in OnStart.
    loaded_ = true;
    manager->onChangeGameState.AddListener(this, &ChangeGameStateListener::ChangeStateHandler);
}

void ChangeGameStateListener::ChangeStateHandler(GameState state) {
    if (state == target) onGameState.Invoke();
}

}  // namespace Brindle
