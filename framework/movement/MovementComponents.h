#pragma once
// Registers the framework's movement and animation-front components with the content registry.

namespace engine {
class ComponentRegistry;
}

namespace Brindle {

void RegisterMovementComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
