/*
 * Writes windForce to the linked force field; without one it does nothing.
 */
#include "game/people/Fan.h"

namespace Brindle::Puffgrove {

void Fan::OnStart() {
    if (windSystem) windSystem->directionY = windForce;
}

}  // namespace Brindle::Puffgrove
