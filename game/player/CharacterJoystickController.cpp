/*
 * Splits steering between two callbacks: the frame callback stores the stick's direction, and the
 * physics step spends it on turning and moving the mover. The stick's vertical axis becomes world
 * z.
 */
#include "game/player/CharacterJoystickController.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/player/CharacterMover.h"

namespace Brindle::Puffgrove {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

void CharacterJoystickController::OnCreate() { mover = GetComponent<CharacterMover>(); }

void CharacterJoystickController::OnFrame() {
    if (engine::Input::AnyPointerHeld() && joystick) {
        Vec2 d = joystick->Direction().Normalized();
        direction = {d.x, 0, d.y};
    } else {
        direction = Vec3{};
    }
}

void CharacterJoystickController::OnPhysicsStep() {
    if (!engine::Input::AnyPointerHeld() || !mover) return;
    float dt = engine::Time::FixedDeltaTime();
    // A centred stick gives no heading to look along, so the last facing is kept.
    if (direction.SqrLength() > 0) {
        Quat wanted = Quat::LookRotation(direction, Vec3::Up());
        // At 250 degrees a second, a 0.02 second step turns at most 5 degrees.
        mover->RotateTo(Quat::RotateTowards(mover->Rotation(), wanted, rotationSpeed * dt));
    }
    mover->Move(direction * (speed * dt));
}

}  // namespace Brindle::Puffgrove
