#pragma once
// Steers the character with the on-screen joystick while the screen is touched: every frame it
// reads the stick's direction (any deflection is full speed), and every physics step turns the
// character toward it by at most rotationSpeed degrees a second and moves it along it (the move
// follows the stick, not the facing, so the character slides while it finishes turning).
// Without a touch it neither turns nor moves. While disabled it does nothing.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Joystick.h"

namespace Brindle::Puffgrove {

class CharacterMover;

class CharacterJoystickController : public engine::Behaviour {
public:
    engine::Joystick* joystick = nullptr;
    float speed = 10;
    float rotationSpeed = 250;
    engine::Vec3 direction;  // on the ground plane, unit length or zero
    CharacterMover* mover = nullptr;  // found on creation

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
};

}  // namespace Brindle::Puffgrove
