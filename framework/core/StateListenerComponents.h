#pragma once
// Registers the state listeners, the action/listener pairs and the window switcher.

namespace engine { class ComponentRegistry; }

namespace Brindle {

void RegisterStateListenerComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
