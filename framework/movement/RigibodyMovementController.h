#pragma once
// Moves a rigid body through the physics: Move's argument is the position to reach in the next
// step, not a displacement. Without a rigid body on its object it does nothing.

#include "engine/physics/Rigidbody.h"
#include "framework/movement/MovementController.h"

namespace Brindle {

class RigibodyMovementController : public MovementController {
public:
    engine::Rigidbody* rigidbody = nullptr;  // found on creation

    engine::Vec3 Velocity() const;
    engine::Vec3 Postion() const override;
    engine::Quat Rotation() const override;
    void Move(engine::Vec3 movement) override;
    void Rotate(engine::Quat rotation) override;
    void AddForce(engine::Vec3 force, engine::ForceMode mode = engine::ForceMode::FORCE);

    void OnCreate() override;
};

}  // namespace Brindle
