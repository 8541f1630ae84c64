/*
 * Writes the one physics-wide gravity, so with several instances the last write wins.
 */
#include "framework/movement/Gravity.h"

#include "engine/physics/Physics.h"

namespace Brindle {

void Gravity::OnCreate() { engine::Physics::SetGravity(gravity); }

void Gravity::ChangeGravity(float g) { engine::Physics::SetGravity({0, g, 0}); }

}  // namespace Brindle
