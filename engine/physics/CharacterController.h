#pragma once
// An upright capsule that moves only when told to: Move() sweeps it along the motion, stopping at
// solid colliders its layer collides with and sliding along them, then moves the object by what
// it travelled. Every collider the move touched is reported, before Move returns, to the
// components of the character's object through OnControllerHit (once per collider per move).
//
// `center` is in the object's space; the radius scales with the larger of the object's x and z
// scale, the height with its y scale. The capsule stays upright whatever the object's rotation,
// and is never a trigger. Other bodies and queries see it as a solid collider.

#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    // Surfaces at most this steep (degrees) count as ground.
    float slopeLimit = 45.0f;

    // Does nothing while the controller is disabled or its object inactive.
    void Move(Vec3 motion);
    // Whether the last move touched walkable ground.
    bool IsGrounded() const { return lastMove_.grounded; }
    // What the last move travelled, per second of the step it ran in.
    Vec3 Velocity() const { return velocity_; }
    const CharacterMoveResult& LastMove() const { return lastMove_; }

protected:
    ShapeDesc Describe() const override;
    Pose WorldPose() const override;
    bool IsCharacter() const override { return true; }
    bool WantsTrigger() const override { return false; }

private:
    CharacterMoveResult lastMove_;
    Vec3 velocity_;
};

}  // namespace engine
