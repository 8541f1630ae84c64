/*
 * Forwards reads and commands to the rigid body found on creation. Without one, reads fall back to
 * the transform or to zero velocity, while commands are dropped.
 */
#include "framework/movement/RigibodyMovementController.h"

#include "engine/scene/SceneObject.h"

namespace Brindle {

using engine::Quat;
using engine::Vec3;

void RigibodyMovementController::OnCreate() { rigidbody = GetComponent<engine::Rigidbody>(); }

Vec3 RigibodyMovementController::Velocity() const { return rigidbody ? rigidbody->Velocity() : Vec3{}; }

Vec3 RigibodyMovementController::Postion() const {
    return rigidbody ? rigidbody->Position() : GetTransform().Position();
}

Quat RigibodyMovementController::Rotation() const {
    return rigidbody ? rigidbody->Rotation() : GetTransform().Rotation();
}

// A caller that holds a displacement must add Postion() to it first.
void RigibodyMovementController::Move(Vec3 movement) {
    if (rigidbody) rigidbody->MovePosition(movement);
}

// Unlike CharacterMovementController, this has no fallback that turns the transform.
void RigibodyMovementController::Rotate(Quat rotation) {
    if (rigidbody) rigidbody->MoveRotation(rotation);
}

void RigibodyMovementController::AddForce(Vec3 force, engine::ForceMode mode) {
    if (rigidbody) rigidbody->AddForce(force, mode);
}

}  // namespace Brindle
