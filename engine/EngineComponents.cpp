#include "engine/EngineComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    (void)registry;
    // One line per module: RegisterPhysicsComponents(registry); ...
    RegisterAnimationComponents(registry);
    RegisterParticleComponents(registry);
}

}  // namespace engine
