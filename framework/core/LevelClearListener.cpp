#include "framework/core/LevelClearListener.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "framework/services/AnalyticsService.h"
#include "framework/services/ScoreService.h"

#include <limits>

namespace Brindle {

void LevelClearListener::OnStart() {
    manager_ = ServiceContainer::Instance().GetFromScene<GameStateManager>();
    // A scene with this listener needs a manager; without one there is no win to act on.
    if (manager_) manager_->onChangeGameState.AddListener(this, &LevelClearListener::ChangeStateHandler);
}

void LevelClearListener::ChangeStateHandler(GameState state) {
    if (state != GameState::WIN) return;
    manager_->onChangeGameState.RemoveListener(this, &LevelClearListener::ChangeStateHandler);
    LevelUPActionHandler();
}

void LevelClearListener::LevelUPActionHandler() {
    ServiceContainer& container = ServiceContainer::Instance();
    LevelService& levelService = container.GetSingle<LevelService>();
    ScoreService& scoreService = container.GetSingle<ScoreService>();
    AnalyticsService& analyticsService = container.GetSingle<AnalyticsService>();
    int level = levelService.CurrentLevel();
    int score = scoreService.Score();
    analyticsService.GameFinished(level, true, static_cast<float>(score));
    // Only a damaged or edited store holds the largest level; it stays there instead of wrapping.
    levelService.SetCurrentLevel(level < std::numeric_limits<int>::max() ? level + 1 : level);
}

}  // namespace Brindle
