#pragma once
// Registers the player's gas model, food, fart cloud and range, and the fart bar and button
// with the content registry.

namespace engine {
class ComponentRegistry;
}

namespace Brindle::Puffgrove {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
