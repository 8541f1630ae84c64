#pragma once
// A named object of a scene: tag, layer, active flag, a Transform and its components.
// The scene owns every object (memory kept until the scene unloads, so pointers into the
// current scene never dangle); an object owns its components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneObject* Parent() const { return transform_.Parent() ? &transform_.Parent()->Object() : nullptr; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activating runs creation/enable of the components that become active in the hierarchy;
    // deactivating runs their OnDisable. Children follow their parent's activity.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Adds a component of type T. On an object that is active in the hierarchy (and not
    // loading) its OnCreate, then OnEnable, run before this returns.
    template <class T, class... A>
    T& AddComponent(A&&... args);
    // Takes a component built elsewhere (the content loader, Clone).
    Component& AttachComponent(std::unique_ptr<Component> component, const TypeInfo* info = nullptr);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth first, this object first; includeInactive also searches inactive objects.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Deep search by name below this object (depth first).
    SceneObject* FindChild(const std::string& name) const;

private:
    friend class Transform;
    friend class Scene;
    friend class Component;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void OnParentChanging(Transform* newParent);
    void OnHierarchyActivityMaybeChanged(bool wasActive);
    void PropagateActivity(bool nowActive);
    void Enroll(Component& c);

    // First, so its cache lines are the object's first ones (the transform is line-aligned).
    Transform transform_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
std::unique_ptr<Component> CreateComponentAs() {
    if constexpr (std::is_default_constructible_v<T>) return std::make_unique<T>();
    else return nullptr;
}

template <class T, class... A>
T& SceneObject::AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    owned->typeId_ = TypeIdOf<T>();
    owned->executionOrder_ = ExecutionOrderOf<T>();
    owned->frameHooks_ = Component::FrameHooksOf<T>();
    owned->createFn_ = &CreateComponentAs<T>;
    AttachComponent(std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !ActiveInHierarchy())) return;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.Children()) child->Object().CollectInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !ActiveInHierarchy())) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
        if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// Here rather than out of line: every draw and most behaviours ask for it each frame.
inline Transform& Component::GetTransform() const { return owner_->GetTransform(); }

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
