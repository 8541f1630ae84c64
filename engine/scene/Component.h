#pragma once
// Base of everything attached to a scene object: behaviours, colliders, renderers, widgets.
//
// Moments (called by the engine only; never call them yourself):
//   OnLoad        once, when the component has arrived in a live scene with its fields set (at
//                 the end of the scene load or Instantiate that brought it, or inside
//                 AddComponent), before OnCreate, whether or not its object is active. Storage
//                 sized by fields is made here, so an object first activated mid-game allocates
//                 nothing then.
//   OnCreate      once, when the object is first active in the hierarchy (at scene load for
//                 active objects, or inside AddComponent / Instantiate / SetActive(true));
//                 runs whether or not the component is enabled.
//   OnEnable      right after OnCreate when enabled, and on every later change of
//                 "enabled and active in hierarchy" to true. OnDisable on every change to false.
//   OnStart       once, before the first frame step in which the component is enabled and
//                 active, after the creation of everything loaded with it.
//   OnPhysicsStep, OnFrame, OnAfterFrame: only while enabled and active.
//   OnDestroy     once, when destroyed (including at scene unload), if OnCreate ran.
// Engine notifications (physics contacts after the step, pointer, visibility) go to every
// component of the object, enabled or not, as the common engines do.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/TypeId.h"
#include "engine/time/RoutineOwner.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct ControllerHit;
struct PointerEventData;
class ReferenceMap;
struct TypeInfo;

// The per-frame moments, as bits: which of them a component's type overrides.
enum FrameHook : uint8_t { kPhysicsStepHook = 1, kFrameHook = 2, kAfterFrameHook = 4, kAllFrameHooks = 7 };

// Line-aligned: the frame passes read each component's flags and its first fields beside its
// vtable pointer, from one cache line instead of the two a 16-byte boundary often splits them over.
class alignas(64) Component : public RoutineOwner {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    // Destroyed or on an inactive object: its routines end.
    bool RoutineOwnerGone() const override;
    int ExecutionOrder() const { return executionOrder_; }
    TypeId Type() const { return typeId_; }
    // The registered type name ("Watcher"), or empty for unregistered types.
    const std::string& TypeName() const;
    const TypeInfo* Info() const { return typeInfo_; }
    // The per-frame moments the concrete type overrides (FrameHook bits); the scene calls only
    // those. All of them for a component attached without its type known.
    uint8_t FrameHooks() const { return frameHooks_; }
    template <class T> static constexpr uint8_t FrameHooksOf();

    template <class T> T* GetComponent() const;

    virtual void OnLoad() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnControllerHit(const ControllerHit&) {}
    virtual void OnParticleHit(SceneObject&) {}
    virtual void OnBecameVisible() {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

    // Copy of this component for a clone of its object: a fresh object of the concrete type
    // (default-constructed, so run-time state starts from its initialisers) with the enabled
    // flag and every registered field copied, then OnClone. Null for a type that cannot be
    // default-constructed.
    std::unique_ptr<Component> Clone() const;
    // After cloning a tree: point references into the template at the clone's counterparts.
    // The default walks the reference fields registered for the type.
    virtual void RemapReferences(const ReferenceMap& map);

protected:
    Component() = default;
    // Components are never copied: Clone builds a fresh one and copies the registered fields.
    Component(const Component&) = delete;
    // On a fresh clone, after its registered fields were copied from `original` (always of the
    // same concrete type): copy here what is not a designer field but must follow the clone,
    // such as a resource the original shares with it. Overrides call their base first.
    virtual void OnClone(const Component& original) { (void)original; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class Runtime;
    using CreateFn = std::unique_ptr<Component> (*)();

    void RunLoad();
    void RunCreate();
    void RunEnable();
    void RunDisable();
    void RunDestroy();
    void RefreshEnabledState();

    SceneObject* owner_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    CreateFn createFn_ = nullptr;  // a fresh object of the concrete type, for Clone
    TypeId typeId_ = nullptr;
    int executionOrder_ = 0;
    uint8_t frameHooks_ = kAllFrameHooks;
    bool enabled_ = true;
    bool loaded_ = false;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not since
    bool destroyed_ = false;
    bool queued_ = false;  // in the runtime's frame list
};

template <class T>
constexpr uint8_t Component::FrameHooksOf() {
    // A member inherited unchanged from Component keeps Component's member-pointer type.
    using Hook = void (Component::*)();
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), Hook>) hooks |= kPhysicsStepHook;
    if (!std::is_same_v<decltype(&T::OnFrame), Hook>) hooks |= kFrameHook;
    if (!std::is_same_v<decltype(&T::OnAfterFrame), Hook>) hooks |= kAfterFrameHook;
    return hooks;
}

// Gameplay components. Kept distinct so the game's code reads like the design.
class Behaviour : public Component {
public:
    // Starts a routine owned by this behaviour: it runs to its first suspension at once and
    // ends when the behaviour is destroyed or its object becomes inactive.
    void StartRoutine(class Routine routine);
    void StopAllRoutines();
};

}  // namespace engine

// GetComponent<T> is defined with SceneObject; bring it along so every user of Component links.
#include "engine/scene/SceneObject.h"
