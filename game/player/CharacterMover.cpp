/*
 * Passes movement to the character controller and rotation to the transform, then reads the
 * controller's velocity back each frame to choose the animation. The height recorded on creation
 * is restored after every frame, whatever the moves did to it.
 */
#include "game/player/CharacterMover.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace Brindle::Puffgrove {

using engine::Quat;
using engine::Vec3;

void CharacterMover::OnCreate() {
    characterController = GetComponent<engine::CharacterController>();
    startY = GetTransform().Position().y;
}

void CharacterMover::Move(Vec3 motion) {
    if (characterController) characterController->Move(motion);
}

void CharacterMover::RotateTo(Quat rotation) { GetTransform().SetRotation(rotation); }

Quat CharacterMover::Rotation() const { return GetTransform().Rotation(); }

// While the mover is enabled, its next OnFrame sets Running or idleState over this. To change what
// a resting figure plays, use SetIdle.
void CharacterMover::SetAnimation(const std::string& animation) {
    if (animatorController) animatorController->SetState(animation);
}

void CharacterMover::SetIdle(const std::string& state) { idleState = AnimatorState::Create(state); }

bool CharacterMover::IsGrounded() const { return characterController && characterController->IsGrounded(); }

Vec3 CharacterMover::Direction() const {
    return characterController ? characterController->Velocity().Normalized() : Vec3{};
}

engine::Animator* CharacterMover::Animator() const {
    return animatorController ? animatorController->GetComponent<engine::Animator>() : nullptr;
}

void CharacterMover::OnFrame() {
    // The velocity is compared squared, so the threshold is a speed of about 0.03 units a second.
    // A figure held against a wall with the screen touched therefore idles once its velocity drops
    // below that.
    bool moving = engine::Input::AnyPointerHeld() && characterController &&
                  characterController->Velocity().SqrLength() > 0.001f;
    if (!animatorController) return;
    animatorController->SetState(moving ? Brindle::AnimatorController::Running : idleState);
}

void CharacterMover::OnAfterFrame() {
    engine::Transform& t = GetTransform();
    // Only y is put back, so this frame's travel along x and z is kept.
    Vec3 p = t.Position();
    // No gravity here: the character keeps the height it was created at.
    if (p.y != startY) t.SetPosition({p.x, startY, p.z});
}

void CharacterMover::OnControllerHit(const engine::ControllerHit& hit) {
    // Contacts reach disabled components too; a disabled mover pushes nothing.
    if (!IsActiveAndEnabled()) return;
    // Kinematic bodies are not driven by forces, so they are left out. A velocity change ignores
    // mass: light and heavy bodies get the same push.
    if (hit.rigidbody && !hit.rigidbody->IsKinematic())
        hit.rigidbody->AddForce(hit.moveDirection * kPushStrength, engine::ForceMode::VELOCITY_CHANGE);
}

}  // namespace Brindle::Puffgrove
