#pragma once
// The character mover behind PhysicsWorld::MoveCharacter: sweeps the character's capsule along
// the motion, stops a skin's width short of the first solid collider, and spends what is left
// of the motion sliding along that surface (and along the crease where two surfaces meet).
// Sweeps are continuous, so no speed carries the capsule through a wall.

#include "engine/physics/PhysicsTypes.h"

#include <vector>

class btCollisionWorld;

namespace engine {

class PhysicsCollider;

class CollideAndSlide {
public:
    // Gap kept between the capsule and what it touches, so that the next move starts clear.
    static constexpr float kSkin = 0.01f;
    static constexpr int kMaxSlides = 4;

    // Returns the displacement the capsule can make from where it is; leaves it in place.
    // `contacts` gets one entry per collider touched.
    static CharacterMoveResult Sweep(const btCollisionWorld& world, const PhysicsCollider& character,
                                     uint32_t layerMask, Vec3 motion, float slopeLimitDegrees,
                                     std::vector<ControllerContact>& contacts);
};

}  // namespace engine
