/*
 * Hooks into the scene's manager at most once, then checks the stored level at each READY.
 */
#include "framework/core/LevelReadyListener.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"

namespace Brindle {

void LevelReadyListener::LoadEvent() {
    if (loaded_) return;
    GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
    // The container can return a cached manager that is already destroyed. Leaving before loaded_
    // is set keeps the attempt open for OnStart.
    if (!manager || manager->IsDestroyed()) return;
    loaded_ = true;
    manager->onChangeGameState.AddListener(this, &LevelReadyListener::ChangeStateHandler);
}

void LevelReadyListener::ChangeStateHandler(GameState state) {
    if (state != GameState::READY) return;
    // With level 3, a stored 2 is skipped and a stored 3 invokes the event.
    if (ServiceContainer::Instance().GetSingle<LevelService>().CurrentLevel() == level) onLevelReady.Invoke();
}

}  // namespace Brindle
