/*
 * Keeps process-wide lists of enabled systems and force fields and steps them together. Each step
 * copies both lists, prepares the fields, simulates every system with one shared collision query,
 * and only then dispatches hits. Handlers may therefore change the lists without disturbing the
 * loops.
 */
#include "engine/particles/ParticleSystemsSystem.h"

#include <algorithm>

#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ListRoom.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Enrolling twice must not simulate a system twice in one frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    // Does nothing when the item is absent, so OnDisable and OnDestroy may both call it.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

std::vector<ParticleSystem*>& EnrolledSystems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

ListRoom gRoom;

std::vector<ParticleForceField*>& EnrolledFields() {
    static std::vector<ParticleForceField*> fields;
    return fields;
}

}  // namespace

ParticleSystemsSystem::ParticleSystemsSystem() : query_(256) {}

void ParticleSystemsSystem::Register(ParticleSystem& s) { AddOnce(EnrolledSystems(), &s); }
void ParticleSystemsSystem::Unregister(ParticleSystem& s) { RemoveFrom(EnrolledSystems(), &s); }
void ParticleSystemsSystem::KeepRoomFor(int loaded) { gRoom.Change(EnrolledSystems(), loaded); }
void ParticleSystemsSystem::Register(ParticleForceField& f) { AddOnce(EnrolledFields(), &f); }
void ParticleSystemsSystem::Unregister(ParticleForceField& f) { RemoveFrom(EnrolledFields(), &f); }

// The span views the live list, so enrolling or removing a system can invalidate it.
std::span<ParticleSystem* const> ParticleSystemsSystem::Systems() { return EnrolledSystems(); }
std::span<ParticleForceField* const> ParticleSystemsSystem::Fields() { return EnrolledFields(); }

// Particles of systems that are not enrolled are left out.
int ParticleSystemsSystem::ParticleCount() {
    int n = 0;
    for (const ParticleSystem* s : EnrolledSystems()) n += s->ParticleCount();
    return n;
}

void ParticleSystemsSystem::Update(float scaledDt, float realDt) {
    (void)realDt;
    Simulate(scaledDt);
}

void ParticleSystemsSystem::Simulate(float dt) {
    if (dt <= 0) return;
    passFields_.assign(EnrolledFields().begin(), EnrolledFields().end());
    // Every field takes its pose before the first system asks it for an acceleration.
    for (ParticleForceField* f : passFields_) f->Prepare();
    // Matching the list's capacity, not its size, lets the copy take later enrolments without
    // growing.
    if (pass_.capacity() < EnrolledSystems().capacity()) pass_.reserve(EnrolledSystems().capacity());
    pass_.assign(EnrolledSystems().begin(), EnrolledSystems().end());
    for (ParticleSystem* s : pass_) s->Simulate(dt, passFields_, query_);
    // Hits go out once every cloud has moved, so a handler never sees a half-done frame.
    // Destroyed components keep their memory until the scene unloads, so the copy stays readable.
    for (ParticleSystem* s : pass_)
        if (!s->IsDestroyed()) s->DispatchHits();
}

}  // namespace engine
