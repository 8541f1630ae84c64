#pragma once
// Draws the particles of the ParticleSystem on its object as camera-facing puffs, with its
// material (soft round white puffs without one). The batch it hands the device is kept and
// refilled, so drawing allocates nothing once it has held the most particles it will.

#include "engine/render/ParticleBatch.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:

    bool Draw(RenderDevice& device) override;

private:
    ParticleSystem* system_ = nullptr;
    ParticleBatch batch_;
};

}  // namespace engine
