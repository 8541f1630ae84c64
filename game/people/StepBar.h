#pragma once
// A row of step items, created once from a template and then filled from the left.
//
// Setup(template, amount) clones the template's object `amount` times, each clone placed under
// `parent` at the template's world position, with local scale 1 and its object activated; the
// clones' items become Steps() in creation order. A bar is filled only once: later Setup calls
// do nothing. Without a template nothing is created and the bar stays empty and open to a
// later Setup.
//
// Active(amount) activates items 0 to amount - 1 that are not active yet; items are never
// deactivated.

#include <concepts>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/people/IActionable.h"

namespace engine {
class Transform;
}

namespace Brindle::Puffgrove {

class StepItem;

class StepBar : public engine::Behaviour {
public:
    // Set in the scene.
    StepItem* stepPrefab = nullptr;
    engine::Transform* parent = nullptr;

    // Run time.
    bool setup = false;
    std::vector<IActionable*> steps;

    const std::vector<IActionable*>& Steps() const { return steps; }

    template <class T>
        requires std::derived_from<T, IActionable> && std::derived_from<T, engine::Component>
    void Setup(T* actionable, int amount);
    void Setup(int amount);
    void Active(int amount);

private:
    // A placed, active copy of `original`'s object.
    engine::SceneObject& CreateStep(const engine::SceneObject& original);
};

template <class T>
    requires std::derived_from<T, IActionable> && std::derived_from<T, engine::Component>
void StepBar::Setup(T* actionable, int amount) {
    if (setup || !actionable) return;
    steps.assign(amount > 0 ? static_cast<size_t>(amount) : 0, nullptr);
    for (IActionable*& step : steps) step = CreateStep(actionable->Object()).template GetComponent<T>();
    setup = true;
}

}  // namespace Brindle::Puffgrove
