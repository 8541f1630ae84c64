/*
 * Spends one stored displacement plus a growing fall on the character controller in each physics
 * step. Turning and forces act at once on the rigid body instead.
 */
#include "framework/movement/CharacterMovementController.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Brindle {

using engine::Quat;
using engine::Vec3;

void CharacterMovementController::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody>();
    characterController = GetComponent<engine::CharacterController>();
}

Vec3 CharacterMovementController::Velocity() const { return rigidbody ? rigidbody->Velocity() : Vec3{}; }

Vec3 CharacterMovementController::Postion() const {
    return rigidbody ? rigidbody->Position() : GetTransform().Position();
}

Quat CharacterMovementController::Rotation() const {
    return rigidbody ? rigidbody->Rotation() : GetTransform().Rotation();
}

void CharacterMovementController::Rotate(Quat rotation) {
    if (rigidbody) rigidbody->MoveRotation(rotation);
    else GetTransform().SetRotation(rotation);
}

void CharacterMovementController::AddForce(Vec3 force, engine::ForceMode mode) {
    if (rigidbody) rigidbody->AddForce(force, mode);
}

void CharacterMovementController::OnPhysicsStep() {
    if (!characterController) return;
    float dt = engine::Time::FixedDeltaTime();
    // The timer restarts at one step rather than zero, so a grounded character is still pressed
    // down. With dt 0.02 the fall part is 0.02 on the ground, then 0.04 and 0.06 in the air.
    if (characterController->IsGrounded()) jumpingTime = dt;
    else jumpingTime += dt;
    characterController->Move(nextMovement + Vec3::Down() * jumpingTime);
    // Cleared so a stored move is used once; otherwise the character would keep sliding without
    // new Move calls.
    nextMovement = Vec3{};
}

}  // namespace Brindle
