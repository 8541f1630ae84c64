#pragma once
// Simulates every enabled particle system on an active object once per frame (the runtime's
// system update, scaled time), with the enabled force fields, then reports the particle hits
// of the frame. The host adds Instance() to its runtime:
//     runtime.AddSystem(&ParticleSystemsSystem::Instance());
// Systems and fields enrol themselves when enabled, whether or not it has been added.

#include <span>
#include <vector>

#include "engine/particles/ParticleCollisionQuery.h"
#include "engine/scene/System.h"

namespace engine {

class ParticleSystem;
class ParticleForceField;

class ParticleSystemsSystem final : public System {
public:
    static ParticleSystemsSystem& Instance();

    void Update(float scaledDt, float realDt) override;
    // One simulation step of `dt` seconds for everything enrolled, then the hits.
    void Simulate(float dt);

    std::span<ParticleSystem* const> Systems() const { return systems_; }
    std::span<ParticleForceField* const> Fields() const { return fields_; }
    int ParticleCount() const;

    static void Register(ParticleSystem& system);
    static void Unregister(ParticleSystem& system);
    static void Register(ParticleForceField& field);
    static void Unregister(ParticleForceField& field);

private:
    ParticleSystemsSystem();

    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleForceField*> fields_;
    // Copies of the lists for one pass, since handlers may enable or destroy systems.
    std::vector<ParticleSystem*> pass_;
    std::vector<ParticleForceField*> passFields_;
    ParticleCollisionQuery query_;
};

}  // namespace engine
