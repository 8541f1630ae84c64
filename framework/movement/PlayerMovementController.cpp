/*
 * Gathers what each movement piece wants for a physics step and passes one total to the mover.
 * Null and destroyed entries are skipped, and with no pieces the mover still receives a zero Move.
 */
#include "framework/movement/PlayerMovementController.h"

#include "engine/time/Time.h"
#include "framework/movement/MovementComposition.h"
#include "framework/movement/MovementController.h"

namespace Brindle {

using engine::Vec3;

void PlayerMovementController::OnCreate() {
    if (!movementController) movementController = GetComponent<MovementController>();
    if (movements.empty()) movements = Object().GetComponents<MovementComposition>();
    // Must follow the lookups above, because SetTurnOn also switches the entries of movements.
    SetTurnOn(turnOn);
}

void PlayerMovementController::SetTurnOn(bool value) {
    turnOn = value;
    SetEnabled(value);
    for (MovementComposition* movement : movements)
        if (movement) movement->SetEnabled(value);
}

void PlayerMovementController::OnPhysicsStep() {
    float dt = engine::Time::FixedDeltaTime();
    Vec3 position = GetTransform().Position();
    Vec3 sum;
    for (MovementComposition* movement : movements)
        if (movement && !movement->IsDestroyed()) sum += movement->Process(dt, position);
    if (movementController && !movementController->IsDestroyed()) movementController->Move(sum);
}

}  // namespace Brindle
