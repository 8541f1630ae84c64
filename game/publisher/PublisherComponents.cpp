/*
 * Makes CorvaneManager known to the component registry, with its pop-up callable by name.
 */
#include "game/publisher/PublisherComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/publisher/CorvaneManager.h"

namespace Brindle::Puffgrove {

void RegisterPublisherComponents(engine::ComponentRegistry& registry) {
    // The cast picks the overload without a callback; the bare name would be ambiguous.
    registry.Register<CorvaneManager>("CorvaneManager")
        .Method("ShowNoConnectionBanner", static_cast<void (CorvaneManager::*)()>(&CorvaneManager::ShowNoConnectionBanner));
}

}  // namespace Brindle::Puffgrove
