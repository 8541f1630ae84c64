/*
 * Builds the bar's items from a template and activates them up to a running total, not by an
 * increment.
 */
#include "game/people/StepBar.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/people/StepItem.h"

namespace Brindle::Puffgrove {

void StepBar::Setup(int amount) { Setup(stepPrefab, amount); }

void StepBar::Active(int amount) {
    // A negative amount becomes 0 before the unsigned cast, and one past the end fills the whole
    // bar.
    size_t n = std::min(steps.size(), static_cast<size_t>(std::max(amount, 0)));
    for (size_t i = 0; i < n; ++i)
        if (steps[i] && !steps[i]->IsActive()) steps[i]->Active();
}

engine::SceneObject& StepBar::CreateStep(const engine::SceneObject& original) {
    const engine::Transform& from = original.GetTransform();
    engine::SceneObject& step = Object().GetScene()->Instantiate(original, from.Position(), from.Rotation());
    step.GetTransform().SetParent(parent, true);
    // Set after SetParent, so that re-parenting cannot leave another local scale behind.
    step.GetTransform().SetLocalScale({1, 1, 1});
    step.SetActive(true);
    return step;
}

}  // namespace Brindle::Puffgrove
