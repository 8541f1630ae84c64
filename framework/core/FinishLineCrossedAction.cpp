/*
 * Relays a call bound in the scene to one static event shared by all instances.
 */
#include "framework/core/FinishLineCrossedAction.h"

namespace Brindle {

void FinishLineCrossedAction::Execute() {
    if (OnFinishLineCrossed.HasHandlers()) OnFinishLineCrossed.Raise();
}

}  // namespace Brindle
