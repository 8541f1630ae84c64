#pragma once
// Registers every engine component and asset type with the content registry. Each module
// exposes its own registration function; this calls them all, once, at startup.

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
