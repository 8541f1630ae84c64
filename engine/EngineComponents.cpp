#include "engine/EngineComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    (void)registry;
    // One line per module: RegisterPhysicsComponents(registry); ...
}

}  // namespace engine
