#include "framework/core/LevelStartedListener.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/LevelStartAction.h"
#include "framework/core/ServiceContainer.h"

namespace Brindle {

void LevelStartedListener::OnCreate() {
    LevelStartAction::OnGameStarted.Add(this, &LevelStartedListener::GameStartedHandler);
}

void LevelStartedListener::OnDestroy() {
    LevelStartAction::OnGameStarted.Remove(this, &LevelStartedListener::GameStartedHandler);
}

void LevelStartedListener::GameStartedHandler() {
    LevelStartAction::OnGameStarted.Remove(this, &LevelStartedListener::GameStartedHandler);
    // Scenes with this listener have a manager; without one the start is simply not taken.
    if (GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>())
        manager->SetState(GameState::PLAYING);
    onLevelStarted.Invoke();
}

}  // namespace Brindle
