/*
 * Builds the result label from the goal controller's current counters and the level's one-star
 * share.
 */
#include "game/people/ResultNumbersView.h"

#include "engine/ui/Text.h"
#include "framework/views/TextFormat.h"
#include "game/levels/LevelDataPayload.h"
#include "game/people/LevelResultController.h"
#include "game/people/PeopleGoalController.h"

namespace Brindle::Puffgrove {

std::string ResultNumbersView::Numbers() const {
    if (!goal) return {};
    // Stays 0 when there is no level payload to take the share from.
    int needed = 0;
    if (levelResult && levelResult->fartLevelPayload)
        needed = static_cast<int>(LevelDataPayload::GetValueStarsFrom(goal->Total(), levelResult->fartLevelPayload->Data()->oneStar));
    // With 4 of 10 people infected and a share of 0.5, the default format gives "4 of 10 stunk, 5
    // needed".
    return FormatNumbers(format, {goal->Activateds(), goal->Total(), needed});
}

void ResultNumbersView::OnEnable() {
    if (text && goal) text->SetText(Numbers());
}

}  // namespace Brindle::Puffgrove
