#pragma once
// On the first WIN of its scene: reports the win of the stored level L with the run's score
// (AnalyticsService), then stores L + 1, so the next scene load builds the next level.
// Subscribes on start, after the ScoreManager (execution order), so the score it reports is the
// one stored for this win.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"
#include "framework/services/ScoreManager.h"

namespace Brindle {

class GameStateManager;

class LevelClearListener : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = ScoreManager::kExecutionOrder + 1;

    void OnStart() override;

private:
    void ChangeStateHandler(GameState state);
    void LevelUPActionHandler();

    GameStateManager* manager_ = nullptr;
};

}  // namespace Brindle
