#pragma once
// Registers the runner views (distance bar, fever bar, multiplier gates) with the content
// registry.

namespace engine {
class ComponentRegistry;
}

namespace Brindle {

void RegisterBarComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
