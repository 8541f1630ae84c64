/*
 * Hands Eat on to onEat and, if the object has a collider, makes it a trigger.
 */
#include "game/player/Food.h"

#include "engine/physics/Collider.h"

namespace Brindle::Puffgrove {

void Food::Eat() { onEat.Invoke(); }

void Food::OnCreate() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

}  // namespace Brindle::Puffgrove
