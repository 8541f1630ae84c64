#pragma once
// Registers the feedback components and assets: sound, haptics, slow motion, review requests and
// the A/B test recipes and configs.

namespace engine { class ComponentRegistry; }

namespace Brindle {

void RegisterFeedbackComponents(engine::ComponentRegistry& registry);

}  // namespace Brindle
