/*
 * Keeps the start screen's object in step with the game state: each change makes it read the level
 * and the attempt count afresh.
 */
#include "game/levels/StartScreenUI.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "game/levels/LevelProgressionService.h"

namespace Brindle::Puffgrove {

void StartScreenUI::OnCreate() {
    // Linked before the object hides itself, because this handler is what can show it again.
    if (gameStateManager) gameStateManager->onChangeGameState.AddListener(this, &StartScreenUI::ChangeStateHandler);
    Object().SetActive(false);
}

void StartScreenUI::ChangeStateHandler(GameState state) {
    ServiceContainer& container = ServiceContainer::Instance();
    int level = container.GetSingle<LevelService>().CurrentLevel();
    int plays = container.GetSingle<LevelProgressionService>().LevelPlays();
    Object().SetActive(state == GameState::READY && level >= minLevelToShow && plays < 2);
}

}  // namespace Brindle::Puffgrove
