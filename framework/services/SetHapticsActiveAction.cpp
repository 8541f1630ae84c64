/*
 * Passes the flag unchanged to the shared Haptics service, so no HapticsManager is needed in the
 * scene.
 */
#include "framework/services/SetHapticsActiveAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/Haptics.h"

namespace Brindle {

void SetHapticsActiveAction::Execute(bool active) { ServiceContainer::Instance().GetSingle<Haptics>().SetActive(active); }

}  // namespace Brindle
