/*
 * Passes amounts from scene events on to the score manager.
 */
#include "framework/services/AddScoreAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/ScoreManager.h"

namespace Brindle {

void AddScoreAction::OnStart() { scoreManager = ServiceContainer::Instance().GetFromScene<ScoreManager>(); }

void AddScoreAction::Add(int value) {
    // The manager can be destroyed after start, so this is checked on each call.
    if (scoreManager && !scoreManager->IsDestroyed()) scoreManager->Add(value);
}

}  // namespace Brindle
