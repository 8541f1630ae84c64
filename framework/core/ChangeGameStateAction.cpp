/*
 * Looks the manager up at every call instead of keeping a pointer that could outlive it.
 */
#include "framework/core/ChangeGameStateAction.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"

namespace Brindle {

void ChangeGameStateAction::Execute() {
    if (auto* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>()) manager->SetState(state);
}

}  // namespace Brindle
