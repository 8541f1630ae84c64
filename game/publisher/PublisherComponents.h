#pragma once
// Registers the publisher kit's progress hooks.

namespace engine { class ComponentRegistry; }

namespace Brindle::Puffgrove {

void RegisterPublisherComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle::Puffgrove
