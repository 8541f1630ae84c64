#include "engine/scene/Component.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/events/EventHub.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"

namespace engine {

Component::~Component() { EventHub::RemoveOwner(this); }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const { return owner_->Name(); }

const std::string& Component::TypeName() const {
    static const std::string kNone;
    return typeInfo_ ? typeInfo_->name : kNone;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (created_ && !destroyed_) RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (enabled_ && owner_->ActiveInHierarchy()) RunEnable();
    else RunDisable();
}

void Component::RunCreate() {
    if (created_ || destroyed_) return;
    created_ = true;
    if (Scene* s = owner_->GetScene()) s->Enroll(*this);
    OnCreate();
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
    RunDisable();
    bool wasCreated = created_;
    destroyed_ = true;
    if (queued_)
        if (Scene* s = owner_->GetScene()) s->destroyedSinceMerge_ = true;
    if (wasCreated) OnDestroy();
    RoutineScheduler::Instance().StopOwner(this);
    EventHub::RemoveOwner(this);
}

std::unique_ptr<Component> Component::Clone() const {
    if (!cloneFn_) return nullptr;
    auto copy = cloneFn_(*this);
    if (copy) {
        copy->typeInfo_ = typeInfo_;
        copy->cloneFn_ = cloneFn_;
        copy->typeId_ = typeId_;
        copy->executionOrder_ = executionOrder_;
    }
    return copy;
}

void Component::RemapReferences(const ReferenceMap& map) {
    if (!typeInfo_) return;
    for (const FieldInfo& f : typeInfo_->fields)
        if (f.remap) f.remap(typeInfo_->self(const_cast<Component&>(*this)), map);
}

}  // namespace engine

namespace engine {

void Behaviour::StartRoutine(Routine routine) {
    if (IsDestroyed() || !Object().ActiveInHierarchy()) return;
    RoutineScheduler::Instance().Start(std::move(routine), this);
}

void Behaviour::StopAllRoutines() { RoutineScheduler::Instance().StopOwner(this); }

}  // namespace engine
