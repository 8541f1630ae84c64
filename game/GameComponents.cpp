#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"

namespace Brindle::Puffgrove {

void RegisterGameComponents(engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Brindle::Puffgrove
