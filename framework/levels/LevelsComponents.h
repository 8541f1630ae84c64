#pragma once
// Registers the level creator, the slice and spawner markers and the chained-level recipe asset.

namespace engine { class ComponentRegistry; }

namespace Brindle {

void RegisterLevelsComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
