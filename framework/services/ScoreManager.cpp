/*
 * Gathers points during a run and hands the multiplied total to ScoreService on WIN. Add changes
 * only the raw score; the multiplier is applied when Total() is read.
 */
#include "framework/services/ScoreManager.h"

#include <limits>

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/ScoreService.h"

namespace Brindle {

namespace {

// Callers compute in long long first, so the exact result is clamped: 2000000000 + 2000000000
// becomes 2147483647 and does not overflow.
int Saturate(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

int ScoreManager::Best() const { return scoreService ? scoreService->Best() : 0; }

int ScoreManager::Total() const { return Saturate(static_cast<long long>(multipler) * current_); }

void ScoreManager::Add(int value) {
    if (value < 0) return;
    current_ = Saturate(static_cast<long long>(current_) + value);
    onChange.Invoke(current_);
}

void ScoreManager::OnCreate() { scoreService = &ServiceContainer::Instance().GetSingle<ScoreService>(); }

void ScoreManager::OnStart() {
    // Without a GameStateManager in the scene there is no subscription, so a win stores no score.
    if (GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>())
        manager->onChangeGameState.AddListener(this, &ScoreManager::StateChangeEventHandler);
}

void ScoreManager::OnDestroy() {
    // Clears the last run's score; a stored best of 0 or more is left alone.
    if (scoreService) scoreService->SetScore(0);
}

void ScoreManager::StateChangeEventHandler(GameState state) {
    if (state != GameState::WIN) return;
    ServiceContainer::Instance().GetSingle<ScoreService>().SetScore(Total());
}

}  // namespace Brindle
