#pragma once
// Sits on the fart cloud's particle system: every particle hit on an object that carries an
// IInfectable infects it. Hits keep coming while particles strike, including those still in
// flight after the fart has stopped.

#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class FartParticle : public engine::Behaviour {
public:
    void OnParticleHit(engine::SceneObject& other) override;
};

}  // namespace Brindle::Puffgrove
