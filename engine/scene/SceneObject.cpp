/*
 * Turns changes of an object's own active flag into creation, enabling and disabling of the
 * components below it, and takes in new components. The two meet at creation: a component attached
 * to an inactive object is only loaded, and the first activation that reaches it creates it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

SceneObject::SceneObject(Scene* scene, std::string name)
    : transform_(*this), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (!o->activeSelf_ || o->destroyed_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Read before the flag changes: under an inactive parent the result is false before and after,
    // so nothing propagates.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    OnHierarchyActivityMaybeChanged(was);
}

void SceneObject::OnParentChanging(Transform*) {}

void SceneObject::OnHierarchyActivityMaybeChanged(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now != wasActive) PropagateActivity(now);
}

void SceneObject::PropagateActivity(bool nowActive) {
    // Inside a batch, activation only sets the flag; EndBatch then creates the components whose
    // objects are active. Disabling is not held back.
    bool lifecycle = scene_ && !scene_->Dormant() && !scene_->InBatch();
    // Index loops: a moment may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!lifecycle) continue;
            if (!c.created_) c.RunCreate();
            else c.RefreshEnabledState();
        } else {
            c.RunDisable();
        }
        // A moment may have flipped our activity again; the latest call owns the rest.
        if (ActiveInHierarchy() != nowActive) return;
    }
    // A copy, since moments may reparent children during the walk; the parent check below skips
    // those that left. A child whose own flag is off was inactive already, so its subtree is left
    // alone.
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        SceneObject& o = child->Object();
        if (o.activeSelf_ && !o.destroyed_ && child->Parent() == &transform_) o.PropagateActivity(nowActive);
    }
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo* info) {
    Component& c = *component;
    c.owner_ = this;
    c.typeInfo_ = info ? info : TypeInfo::Of(c.typeId_);
    // Stored before the companions run; `c` stays valid if they grow the vector, which holds
    // pointers.
    components_.push_back(std::move(component));
    // Required companions first, so the component finds them in its creation step.
    if (c.typeInfo_)
        for (auto& require : c.typeInfo_->required) require(*this);
    if (!scene_ || scene_->Dormant() || destroyed_) return c;
    if (scene_->InBatch()) scene_->pendingCreate_.push_back(&c);
    else if (ActiveInHierarchy()) c.RunCreate();
    else c.RunLoad();
    return c;
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    // Depth first: the first child's whole subtree is searched before the second child.
    for (Transform* child : transform_.Children()) {
        SceneObject& o = child->Object();
        if (o.Name() == name) return &o;
        if (SceneObject* deeper = o.FindChild(name)) return deeper;
    }
    return nullptr;
}

}  // namespace engine
