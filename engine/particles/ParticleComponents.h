#pragma once
// Registers the particle module's components with the content registry.

namespace engine {

class ComponentRegistry;

void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace engine
