#pragma once
// Sets the vertical push of a particle force field once, on start, so the particles it acts on
// rise (positive `windForce`) or sink near the fan. It never changes the field again.

#include "engine/particles/ParticleForceField.h"
#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class Fan : public engine::Behaviour {
public:
    // Set in the scene.
    float windForce = 0;  // units per second squared along the field's up axis
    engine::ParticleForceField* windSystem = nullptr;

    void OnStart() override;
};

}  // namespace Brindle::Puffgrove
