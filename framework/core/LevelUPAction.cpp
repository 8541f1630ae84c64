/*
 * Raises its static event and leaves the stored level unchanged.
 */
#include "framework/core/LevelUPAction.h"

namespace Brindle {

void LevelUPAction::Execute() {
    if (OnLevelUp.HasHandlers()) OnLevelUp.Raise();
}

}  // namespace Brindle
