#pragma once
// Registers the look and touch helpers (colour schemes and fog, outlined lines, scrolling
// textures, tap actions, the finger marker) with the content registry.

namespace engine {
class ComponentRegistry;
}

namespace Brindle {

void RegisterVisualComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
