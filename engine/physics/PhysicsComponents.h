#pragma once
// Describes the physics components to the content registry, so scene files can carry them.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
