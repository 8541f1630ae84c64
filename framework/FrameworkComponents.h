#pragma once
// Registers every framework component and asset type with the content registry.

namespace engine { class ComponentRegistry; }

namespace Brindle {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
