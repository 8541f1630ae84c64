#pragma once
// Registration of the skin assets, the skin objects and pickers, and the player controller.

namespace engine {
class ComponentRegistry;
}

namespace Brindle::Puffgrove {

void RegisterSkinComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
