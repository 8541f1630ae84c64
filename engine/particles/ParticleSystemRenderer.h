#pragma once
// Draws the particles of the ParticleSystem on its object as camera-facing puffs, with its
// material (soft round white puffs without one). The batch it hands the device is kept and
// refilled; it is sized for the system's most particles when the renderer is enabled, so the
// first puff drawn (the start of a fart) allocates nothing.

#include "engine/render/ParticleBatch.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    bool Draw(RenderDevice& device) override;
    void OnLoad() override;
    void OnEnable() override;

private:
    // Room in the batch for `count` particles, or the system's most if that is more.
    void Reserve(size_t count);

    ParticleSystem* system_ = nullptr;
    ParticleBatch batch_;
};

}  // namespace engine
