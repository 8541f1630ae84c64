#pragma once
// Registers the score and currency managers and their add actions.

namespace engine { class ComponentRegistry; }

namespace Brindle {

void RegisterScoreComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
