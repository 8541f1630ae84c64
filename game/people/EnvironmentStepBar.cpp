/*
 * Splits the stored level number by steps, once on start: the remainder picks the goal item and
 * the quotient picks the icon.
 */
#include "game/people/EnvironmentStepBar.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "game/people/PersonStepItem.h"

namespace Brindle::Puffgrove {

EnvironmentStepBar::EnvironmentStepBar() : levelService(ServiceContainer::Instance().GetInstance<LevelService>()) {}

EnvironmentStepBar::~EnvironmentStepBar() = default;

void EnvironmentStepBar::Active(int amount) {
    // A negative amount becomes 0 before the cast; cast directly, it would turn into a huge size_t
    // and activate the whole bar.
    size_t n = std::min(stepItems.size(), static_cast<size_t>(std::max(amount, 0)));
    for (size_t i = 0; i < n; ++i)
        if (stepItems[i]) stepItems[i]->Active();
}

void EnvironmentStepBar::OnStart() {
    int level = levelService->CurrentLevel();
    if (level > maxLevel) {
        Object().SetActive(false);
        return;
    }
    // Keeps the modulo and the division below from dividing by zero.
    if (steps < 1) return;

    // With steps 5, level 12 gives index 2 and group 2: item 2 is the goal, items 0 and 1 become
    // active.
    int index = level % steps;
    if (index >= 0 && index < static_cast<int>(stepItems.size()) && stepItems[static_cast<size_t>(index)])
        stepItems[static_cast<size_t>(index)]->SetIsGoal(true);
    Active(index);

    // Widened so that adding 1 cannot overflow an int.
    if (static_cast<long long>(level) + 1 >= maxLevel) {
        if (iconImageContainer) iconImageContainer->SetActive(false);
        return;
    }
    int group = level / steps;
    if (iconContainer && group >= 0 && group < static_cast<int>(icons.size()))
        iconContainer->sprite = icons[static_cast<size_t>(group)];
}

}  // namespace Brindle::Puffgrove
