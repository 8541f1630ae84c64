/*
 * Turns the first infection into one event, clearing its flag before listeners run.
 */
#include "game/people/Vent.h"

namespace Brindle::Puffgrove {

void Vent::Infect() {
    if (!canBeInfected_) return;
    canBeInfected_ = false;
    onActive.Invoke();
}

}  // namespace Brindle::Puffgrove
