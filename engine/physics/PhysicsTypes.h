#pragma once
// Plain values shared by the physics world and the components built on it.

#include "engine/math/Vector.h"
#include "engine/physics/Primitives.h"

#include <cstdint>

namespace engine {

class Collider;
class SceneObject;
class PhysicsCollider;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

enum class BodyType : uint8_t { STATIC, KINEMATIC, DYNAMIC };

// FORCE and ACCELERATION act over the next step; IMPULSE and VELOCITY_CHANGE at once.
// ACCELERATION and VELOCITY_CHANGE ignore the mass.
enum class ForceMode : uint8_t { FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE };

// A collider's solid in its object's space, before the object's scale.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::BOX;
    Vec3 center;
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule, end to end, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z

    bool operator==(const ShapeDesc&) const = default;
};

// World pose of the object a collider is attached to; `scale` is its lossy scale.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

struct ColliderDesc {
    ShapeDesc shape;
    Pose pose;
    int layer = 0;
    bool isTrigger = false;
    // Moved only by MoveCharacter: other bodies see it as a static collider.
    bool isCharacter = false;
    Collider* owner = nullptr;
    SceneObject* object = nullptr;
    // Colliders of one group never meet, and a character's moves pass through its own group:
    // an object with its body's or character's child colliders. Null means the object alone.
    SceneObject* group = nullptr;
};

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    PhysicsCollider* physicsCollider = nullptr;  // null when nothing was hit
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
};

// Where one ray of a fan stops: where it enters the nearest collider (`hit`), or else its far end.
struct RayStop {
    Vec3 point;
    float distance = 0;
    bool hit = false;
};

enum class ContactEventType : uint8_t { TRIGGER_ENTER, TRIGGER_EXIT, COLLISION_ENTER };

// One change of contact between two colliders, `a` the one created first. Point, normal (from b
// towards a) and relative velocity (a's minus b's) are set for collision entries only.
struct ContactEvent {
    ContactEventType type = ContactEventType::TRIGGER_ENTER;
    PhysicsCollider* a = nullptr;
    PhysicsCollider* b = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
};

// A collider the character touched during one move.
struct ControllerContact {
    PhysicsCollider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 moveDirection;  // unit direction of the requested motion
    float moveLength = 0;  // distance travelled in the move before this touch
};

struct CharacterMoveResult {
    Vec3 displacement;  // what the character actually moved
    bool grounded = false;  // touched something walkable below
    bool sides = false;
    bool above = false;
};

}  // namespace engine
