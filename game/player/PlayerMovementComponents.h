#pragma once
// Registers the player's mover, joystick steering and arc mesh with the content registry.

namespace engine {
class ComponentRegistry;
}

namespace Brindle::Puffgrove {

void RegisterPlayerMovementComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
