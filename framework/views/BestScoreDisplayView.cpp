/*
 * Writes a number into a text, bumping the scale only for updates: enabling shows the stored best
 * without a bump, and enabling again reads it anew, replacing whatever UpdateText last showed.
 */
#include "framework/views/BestScoreDisplayView.h"

#include "engine/ui/Text.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/ScoreService.h"
#include "framework/views/NumberBump.h"

namespace Brindle {

void BestScoreDisplayView::UpdateText(int value) {
    BumpNumber(GetTransform(), amountPush, animationTime);
    SetText(std::to_string(value));
}

void BestScoreDisplayView::SetText(const std::string& current) {
    if (textScore) textScore->SetText(current);
}

void BestScoreDisplayView::OnEnable() {
    scoreManager = &ServiceContainer::Instance().GetSingle<ScoreService>();
    SetText(std::to_string(scoreManager->Best()));
}

}  // namespace Brindle
