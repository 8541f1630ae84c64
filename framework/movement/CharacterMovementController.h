#pragma once
// Moves through the character controller with a simple fall. Move() only stores a displacement
// (the last one before a physics step wins); each physics step moves by it plus a fall that
// grows by one step's length every airborne step and is one step's length while grounded.
// Position, rotation and velocity come from the rigid body; without one, from the transform
// (and no velocity).

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "framework/movement/MovementController.h"

namespace Brindle {

class CharacterMovementController : public MovementController {
public:
    engine::Rigidbody* rigidbody = nullptr;                      // found on creation
    engine::CharacterController* characterController = nullptr;  // found on creation
    engine::Vec3 nextMovement;
    float jumpingTime = 0;

    engine::Vec3 Velocity() const;
    engine::Vec3 Postion() const override;
    engine::Quat Rotation() const override;
    void Move(engine::Vec3 movement) override { nextMovement = movement; }
    // Turns the rigid body through the physics (the transform without one).
    void Rotate(engine::Quat rotation) override;
    void AddForce(engine::Vec3 force, engine::ForceMode mode = engine::ForceMode::FORCE);

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace Brindle
