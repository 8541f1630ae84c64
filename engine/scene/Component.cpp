/*
 * Moves a component through its life: the Run methods check the state flags, update them and then
 * call the matching virtual hook. loaded_ and created_ are set once, live_ follows "enabled and
 * active in hierarchy", and destroyed_ bars every later load, create and enable. Hooks can change
 * the component's state while they run, which is why flags are set before the call and tested
 * again after it. Clone builds a fresh component from the registered fields, and RemapReferences
 * then redirects its references.
 */
#include "engine/scene/Component.h"

#include "engine/events/EventHub.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeInfo.h"
#include "engine/time/Routine.h"

namespace engine {

Component::~Component() { EventHub::RemoveOwner(this); }

const std::string& Component::Name() const { return owner_->Name(); }

const std::string& Component::TypeName() const {
    static const std::string kNone;
    return typeInfo_ ? typeInfo_->name : kNone;
}

bool Component::RoutineOwnerGone() const { return destroyed_ || !owner_->ActiveInHierarchy(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation only the flag is stored; RunCreate reads it when it decides whether to
    // enable.
    if (created_ && !destroyed_) RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (enabled_ && owner_->ActiveInHierarchy()) RunEnable();
    else RunDisable();
}

void Component::RunLoad() {
    if (loaded_ || destroyed_) return;
    loaded_ = true;
    if (Scene* s = owner_->GetScene()) s->KeepRoomFor(1);
    OnLoad();
}

void Component::RunCreate() {
    if (created_ || destroyed_) return;
    // Loads now if that has not happened yet; OnLoad may destroy the component, hence the second
    // check.
    RunLoad();
    if (destroyed_) return;
    created_ = true;
    // The place reserved in RunLoad is given back as the component is enrolled in the scene.
    if (Scene* s = owner_->GetScene()) s->KeepRoomFor(-1);
    if (Scene* s = owner_->GetScene()) s->Enroll(*this);
    OnCreate();
    // If OnCreate toggled the enabled flag, OnEnable may already have run; live_ then keeps
    // RunEnable from calling it twice.
    if (!destroyed_ && enabled_ && owner_->ActiveInHierarchy()) RunEnable();
}

void Component::RunEnable() {
    if (live_ || destroyed_) return;
    live_ = true;
    OnEnable();
}

void Component::RunDisable() {
    if (live_) {
        live_ = false;
        OnDisable();
    }
    // Routines end with their object's activity, not with the enabled flag: those of a
    // disabled behaviour end too when its object goes inactive.
    if (!owner_->ActiveInHierarchy()) RoutineScheduler::Instance().StopOwner(this);
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // Runs before destroyed_ is set, so OnDisable still sees a component that is not destroyed.
    RunDisable();
    bool wasCreated = created_;
    destroyed_ = true;
    if (queued_)
        if (Scene* s = owner_->GetScene()) s->destroyedSinceMerge_ = true;
    // Loaded but never created, so the room reserved in RunLoad was not yet given back by
    // RunCreate.
    if (loaded_ && !wasCreated)
        if (Scene* s = owner_->GetScene()) s->KeepRoomFor(-1);
    if (wasCreated) OnDestroy();
    // RunDisable stops routines only when the object is inactive; those of a component destroyed
    // on an active object end here.
    RoutineScheduler::Instance().StopOwner(this);
    EventHub::RemoveOwner(this);
}

// A type may be registered after one of its components was attached (a test fixture's members).
static const TypeInfo* InfoOf(const TypeInfo* cached, TypeId id) {
    return cached ? cached : TypeInfo::Of(id);
}

std::unique_ptr<Component> Component::Clone() const {
    if (!createFn_) return nullptr;
    std::unique_ptr<Component> copy = createFn_();
    if (!copy) return nullptr;
    const TypeInfo* info = InfoOf(typeInfo_, typeId_);
    copy->typeInfo_ = info;
    copy->createFn_ = createFn_;
    copy->typeId_ = typeId_;
    copy->executionOrder_ = executionOrder_;
    copy->frameHooks_ = frameHooks_;
    copy->enabled_ = enabled_;
    if (info) {
        void* to = info->self(*copy);
        // The cast only satisfies self, which takes a non-const component; the original is read
        // through a const pointer.
        const void* from = info->self(const_cast<Component&>(*this));
        for (const FieldInfo& f : info->fields) f.copy(to, from);
    }
    // Last, so that an override finds the registered fields already copied and can add to or
    // replace them.
    copy->OnClone(*this);
    return copy;
}

void Component::RemapReferences(const ReferenceMap& map) {
    const TypeInfo* info = InfoOf(typeInfo_, typeId_);
    if (!info) return;
    for (const FieldInfo& f : info->fields)
        if (f.remap) f.remap(info->self(*this), map);
}

}  // namespace engine

namespace engine {

void Behaviour::StartRoutine(Routine routine) {
    // On a destroyed behaviour or an inactive object the routine is dropped without running its
    // first step. The enabled flag does not matter.
    if (IsDestroyed() || !Object().ActiveInHierarchy()) return;
    RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Behaviour::StopAllRoutines() { RoutineScheduler::Instance().StopOwner(this); }

}  // namespace engine
