#pragma once
// What OnControllerHit tells the components of a character about one collider its move touched.

#include "engine/math/Vector.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;

struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;    // what was touched
    Rigidbody* rigidbody = nullptr;  // its body, if it has one
    SceneObject* object = nullptr;   // its object
    Vec3 point;
    Vec3 normal;
    Vec3 moveDirection;     // unit direction of the move that touched it
    float moveLength = 0;   // how far the character had gone in that move before touching
};

}  // namespace engine
