/*
 * Passes a particle hit on to the struck object's IInfectable; objects without one are ignored.
 */
#include "game/people/FartParticle.h"

#include "engine/scene/SceneObject.h"
#include "game/people/IInfectable.h"

namespace Brindle::Puffgrove {

void FartParticle::OnParticleHit(engine::SceneObject& other) {
    if (IInfectable* infectable = other.GetComponent<IInfectable>()) infectable->Infect();
}

}  // namespace Brindle::Puffgrove
