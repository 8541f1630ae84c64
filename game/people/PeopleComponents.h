#pragma once
// Registers the people, detection areas, level result, step bars, guards, waypoint patrols,
// doors and fans with the content registry.

namespace engine {
class ComponentRegistry;
}

namespace Brindle::Puffgrove {

void RegisterPeopleComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
