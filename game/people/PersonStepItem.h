#pragma once
// A step item that can also mark a goal (a star count on the goal bar, the current level on the
// environment bar). It becomes active once, through the StepItem on its object, and a goal item
// that becomes active invokes onGoalAchieved after the StepItem's onActive.
//
// Setting IsGoal invokes onActiveGoal (true) or onDesactiveGoal (false) every time, even when
// the value does not change. Without a StepItem on its object it never becomes active.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "game/people/IActionable.h"

namespace Brindle::Puffgrove {

class StepItem;

class PersonStepItem : public engine::Behaviour, public IActionable {
public:
    // Set in the scene.
    engine::BindableEvent<> onGoalAchieved;
    engine::BindableEvent<> onActiveGoal;
    engine::BindableEvent<> onDesactiveGoal;

    // Run time.
    StepItem* stepItem = nullptr;
    bool isGoal = false;

    bool IsActive() const override;
    void Active() override;
    bool IsGoal() const { return isGoal; }
    void SetIsGoal(bool value);

    void OnCreate() override;
};

}  // namespace Brindle::Puffgrove
