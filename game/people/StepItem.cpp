/*
 * Records the activation before announcing it, so listeners already see IsActive true.
 */
#include "game/people/StepItem.h"

namespace Brindle::Puffgrove {

void StepItem::Active() {
    isActive_ = true;
    onActive.Invoke();
}

}  // namespace Brindle::Puffgrove
