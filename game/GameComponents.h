#pragma once
// Registers every game component and asset type with the content registry.

namespace engine { class ComponentRegistry; }

namespace Brindle::Puffgrove {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
