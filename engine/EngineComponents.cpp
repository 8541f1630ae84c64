#include "engine/EngineComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    (void)registry;
    // One line per module: RegisterPhysicsComponents(registry); ...
    RegisterAnimationComponents(registry);
}

}  // namespace engine
