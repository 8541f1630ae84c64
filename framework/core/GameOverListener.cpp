/*
 * Waits for the scene's manager to announce a loss, then drops its subscription and sends one
 * failed result to analytics.
 */
#include "framework/core/GameOverListener.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "framework/services/AnalyticsService.h"

namespace Brindle {

void GameOverListener::OnStart() {
    if (GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>())
        manager->onChangeGameState.AddListener(this, &GameOverListener::GameOverHandler);
}

void GameOverListener::GameOverHandler(GameState state) {
    if (state != GameState::GAME_OVER) return;
    ServiceContainer& container = ServiceContainer::Instance();
    // Removed before reporting, so a sequence such as GAME_OVER, PLAYING, GAME_OVER in one scene
    // yields one report, not two.
    if (GameStateManager* manager = container.GetFromScene<GameStateManager>())
        manager->onChangeGameState.RemoveListener(this, &GameOverListener::GameOverHandler);
    levelService = &container.GetSingle<LevelService>();
    analyticsService = &container.GetSingle<AnalyticsService>();
    // The false marks a loss; no score is passed, unlike the win report in LevelClearListener.
    analyticsService->GameFinished(levelService->CurrentLevel(), false);
}

}  // namespace Brindle
