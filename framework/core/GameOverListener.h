#pragma once
// On the first GAME_OVER of its scene: reports the stored level as failed (AnalyticsService).
// The stored level is left as it is. Subscribes on start, and only when the scene has a manager.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class AnalyticsService;
class GameStateManager;
class LevelService;

class GameOverListener : public engine::Behaviour {
public:

    // Filled when it acts.
    LevelService* levelService = nullptr;
    AnalyticsService* analyticsService = nullptr;

    void OnStart() override;

private:
    void GameOverHandler(GameState state);
};

}  // namespace Brindle
