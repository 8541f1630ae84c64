#pragma once
// Registers the core framework's behaviours and the GameState names with the content registry.

namespace engine { class ComponentRegistry; }

namespace Brindle {

void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
