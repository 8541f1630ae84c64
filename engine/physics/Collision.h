#pragma once
// What OnCollisionEnter tells a component about the contact, from its own object's side.

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    SceneObject* object = nullptr;   // the other collider's object
    Vec3 point;
    Vec3 normal;            // from the other collider towards this object
    Vec3 relativeVelocity;  // this side's velocity minus the other's, before the impact
};

}  // namespace engine
