#pragma once
// Registers the animation module's components and assets with the content registry.

namespace engine {

class ComponentRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
