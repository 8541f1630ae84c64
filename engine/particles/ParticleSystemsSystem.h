#pragma once
// Simulates every enabled particle system on an active object once per frame (the runtime's
// system update, scaled time), with the enabled force fields, then reports the particle hits
// of the frame. The host owns one and adds it to its runtime:
//     ParticleSystemsSystem particles;
//     runtime.AddSystem(&particles);
// Systems and fields enrol themselves in process-wide lists when enabled, whether or not a
// simulating system exists (as renderers and audio sources do).

#include <span>
#include <vector>

#include "engine/particles/ParticleCollisionQuery.h"
#include "engine/scene/System.h"

namespace engine {

class ParticleSystem;
class ParticleForceField;

class ParticleSystemsSystem final : public System {
public:
    ParticleSystemsSystem();

    void Update(float scaledDt, float realDt) override;
    // One simulation step of `dt` seconds for everything enrolled, then the hits.
    void Simulate(float dt);

    static std::span<ParticleSystem* const> Systems();
    static std::span<ParticleForceField* const> Fields();
    static int ParticleCount();

    static void Register(ParticleSystem& system);
    static void Unregister(ParticleSystem& system);
    // Systems loaded (`loaded` more, or fewer) that may enrol: the list keeps room for them all,
    // so one enabled mid-game grows no list. Called from ParticleSystem's load and end.
    static void KeepRoomFor(int loaded);
    static void Register(ParticleForceField& field);
    static void Unregister(ParticleForceField& field);

private:
    // Copies of the lists for one pass, since handlers may enable or destroy systems.
    std::vector<ParticleSystem*> pass_;
    std::vector<ParticleForceField*> passFields_;
    ParticleCollisionQuery query_;
};

}  // namespace engine
