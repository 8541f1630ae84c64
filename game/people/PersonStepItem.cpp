/*
 * Leaves the active state to the StepItem on the same object and adds the goal events on top.
 */
#include "game/people/PersonStepItem.h"

#include "engine/scene/SceneObject.h"
#include "game/people/StepItem.h"

namespace Brindle::Puffgrove {

void PersonStepItem::OnCreate() { stepItem = GetComponent<StepItem>(); }

bool PersonStepItem::IsActive() const { return stepItem && stepItem->IsActive(); }

void PersonStepItem::Active() {
    // StepItem repeats its event on every call, so this test keeps it and onGoalAchieved to one
    // time.
    if (!stepItem || stepItem->IsActive()) return;
    stepItem->Active();
    if (isGoal) onGoalAchieved.Invoke();
}

void PersonStepItem::SetIsGoal(bool value) {
    isGoal = value;
    if (value) onActiveGoal.Invoke();
    else onDesactiveGoal.Invoke();
}

}  // namespace Brindle::Puffgrove
