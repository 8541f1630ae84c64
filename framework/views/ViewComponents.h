#pragma once
// Registration of the number views, the claim button and the scale tweens.

namespace engine {
class ComponentRegistry;
}

namespace Brindle {

void RegisterViewComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
