#pragma once
// Wraps the character controller of the player-like figure: moves and turns it, keeps it at the
// height it had when created (there is no gravity), pushes loose rigid bodies it walks into,
// and every frame plays Running while the screen is touched and the figure moves, else its idle
// state. While disabled it does none of this, so the figure keeps its last animation.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ControllerHit.h"
#include "engine/scene/Component.h"
#include "framework/movement/AnimatorController.h"

namespace Brindle::Puffgrove {

class CharacterMover : public engine::Behaviour {
public:
    // A velocity change of this many times the move direction is given to a free body walked into.
    static constexpr float kPushStrength = 5.0f;

    Brindle::AnimatorController* animatorController = nullptr;  // may be empty
    engine::CharacterController* characterController = nullptr;  // found on creation
    float startY = 0;
    AnimatorStateRef idleState = Brindle::AnimatorController::Idle;

    void Move(engine::Vec3 motion);
    void RotateTo(engine::Quat rotation);
    engine::Quat Rotation() const;
    void SetAnimation(const std::string& animation);
    Brindle::AnimatorController* AnimatorController() const { return animatorController; }
    void SetAnimatorController(Brindle::AnimatorController* controller) { animatorController = controller; }
    void SetIdle(const std::string& state);

    bool IsGrounded() const;
    // The controller's current velocity, unit length (zero when still).
    engine::Vec3 Direction() const;
    // The animator on the animator controller's object, if any.
    engine::Animator* Animator() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnControllerHit(const engine::ControllerHit& hit) override;
};

}  // namespace Brindle::Puffgrove
