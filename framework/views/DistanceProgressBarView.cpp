/*
 * Measures progress along z between two objects found by name. Load() records the start and the
 * distance to cover, and OnFrame turns the current position into a fraction of it. isLoaded guards
 * `follow`, which is null until a load succeeds.
 */
#include "framework/views/DistanceProgressBarView.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

namespace Brindle {

namespace {

// Searches depth first, a parent before its children; an inactive object hides its whole subtree.
engine::SceneObject* FindActive(const engine::SceneObject& from, const std::string& name) {
    if (from.IsDestroyed() || !from.ActiveInHierarchy()) return nullptr;
    if (from.Name() == name) return const_cast<engine::SceneObject*>(&from);
    for (engine::Transform* child : from.GetTransform().Children())
        if (engine::SceneObject* found = FindActive(child->Object(), name)) return found;
    return nullptr;
}

engine::SceneObject* FindByName(const engine::Scene& scene, const std::string& name) {
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string::npos) return scene.Find(name);
    for (engine::SceneObject* root : scene.Roots())
        if (engine::SceneObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

}  // namespace

void DistanceProgressBarView::OnStart() {
    if (autoLoad) Load();
}

void DistanceProgressBarView::Load() {
    engine::Scene* scene = Object().GetScene();
    engine::SceneObject* target = scene ? FindByName(*scene, targetObject) : nullptr;
    engine::SceneObject* followed = scene ? FindByName(*scene, followObject) : nullptr;
    // Checked before anything is stored, so a failed load clears only isLoaded.
    if (!target || !followed) {
        isLoaded = false;
        return;
    }
    targetPosition = target->GetTransform().Position();
    follow = &followed->GetTransform();
    if (slider) slider->SetMaxValue(1);
    lastPosition = follow->Position().z;
    distance = targetPosition.z - lastPosition;
    isLoaded = true;
}

void DistanceProgressBarView::OnFrame() {
    if (!isLoaded || !slider || follow->Object().IsDestroyed()) return;
    float travelled = follow->Position().z - lastPosition;
    // From z 10 to a target at 110, standing at 35 gives 25 / 100 = 0.25. A target behind the
    // start works too, since both signs are negative: -10 / -50 = 0.2.
    slider->SetValue(distance != 0 ? travelled / distance : 1);
}

}  // namespace Brindle
