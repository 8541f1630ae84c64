/*
 * Shows score figures in up to three texts: all are filled on enable, and only the score changes
 * afterwards.
 */
#include "framework/views/ScoreDisplayView.h"

#include "engine/ui/Text.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/ScoreManager.h"
#include "framework/views/NumberBump.h"

namespace Brindle {

void ScoreDisplayView::UpdateText(int value) {
    // The bump acts on this component's own transform, not on the text's, and plays even when
    // textScore is unset.
    BumpNumber(GetTransform(), amountPush, animationTime);
    SetText(std::to_string(value), textScore);
}

void ScoreDisplayView::SetText(const std::string& current, engine::Text* text) {
    if (text) text->SetText(current);
}

void ScoreDisplayView::OnEnable() {
    scoreManager = ServiceContainer::Instance().GetFromScene<ScoreManager>();
    RenewText();
}

void ScoreDisplayView::RenewText() {
    // Without a manager the texts keep what they showed before.
    if (!scoreManager) return;
    SetText(std::to_string(scoreManager->Current()), textScore);
    SetText(std::to_string(scoreManager->Multipler()) + "x", multiplerScoreText);
    // Total uses the multiplier as stored, so it reads 0 while the multiplier text says 1x.
    SetText(std::to_string(scoreManager->Total()), totalScoreText);
}

}  // namespace Brindle
