#pragma once
// Registers the stealth level recipe asset, the attempt counter, the start screen and the
// progression check.

namespace engine { class ComponentRegistry; }

namespace Brindle::Puffgrove {

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
