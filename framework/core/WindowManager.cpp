/*
 * Switches windows by game state. OnCreate finds the manager, subscribes and collects the windows,
 * and ChangeStateHandler then does the switching for both the first state and later changes.
 */
#include "framework/core/WindowManager.h"

#include "engine/scene/Scene.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/GameWindow.h"
#include "framework/core/ServiceContainer.h"

namespace Brindle {

void WindowManager::OnCreate() {
    if (!gameStateManager) gameStateManager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
    if (gameStateManager) gameStateManager->onChangeGameState.AddListener(this, &WindowManager::ChangeStateHandler);
    windows = Object().GetScene()->FindObjectsOfType<GameWindow>(true);
    // Applied by hand, since the subscription only serves later changes; without a manager,
    // windows are set for LOADING.
    ChangeStateHandler(gameStateManager ? gameStateManager->GameState() : GameState::LOADING);
}

void WindowManager::ChangeStateHandler(GameState state) {
    for (GameWindow* window : windows) {
        // Windows destroyed since the collection are left alone rather than revived.
        if (window->IsDestroyed()) continue;
        // Windows sharing a state target are all shown together.
        if (window->StateTarget() == state) window->Show();
        else window->Hide();
    }
}

}  // namespace Brindle
