/*
 * Passes one registry through the registration functions of the game's modules, so the caller
 * needs a single call. A new module's types reach the registry by this route only once its
 * function is added to the list.
 */
#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/levels/LevelFlowComponents.h"
#include "game/people/PeopleComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerMovementComponents.h"
#include "game/player/SkinComponents.h"
#include "game/publisher/PublisherComponents.h"

namespace Brindle::Puffgrove {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterLevelFlowComponents(registry);
    RegisterPeopleComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterPlayerMovementComponents(registry);
    RegisterSkinComponents(registry);
    RegisterPublisherComponents(registry);
}

}  // namespace Brindle::Puffgrove
