#pragma once
// The physics world's record of one collider: its solid in world space, its flags and the Bullet
// objects behind it. Created and owned by PhysicsWorld; everyone else holds a plain pointer,
// valid until the second Step() after PhysicsWorld::DestroyCollider (so that queued events
// naming it stay readable).

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Primitives.h"

#include <cstdint>
#include <memory>

class btCollisionShape;
class btRigidBody;

namespace engine {

struct RayIntersection;

class PhysicsCollider {
public:
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;
    ~PhysicsCollider();

    // Increases with every collider created: a stable order for pairs and events.
    uint32_t Id() const { return id_; }
    ShapeKind Kind() const { return shape_.kind; }
    const ShapeDesc& Shape() const { return shape_; }
    const Pose& GetPose() const { return pose_; }
    bool IsTrigger() const { return isTrigger_; }
    bool IsCharacter() const { return isCharacter_; }
    int Layer() const { return layer_; }
    BodyType Body() const { return bodyType_; }
    float Mass() const { return mass_; }
    bool UsesGravity() const { return useGravity_; }
    Collider* Owner() const { return owner_; }
    SceneObject* Object() const { return object_; }
    SceneObject* Group() const { return group_; }
    // False once the collider has been destroyed.
    bool InWorld() const { return inWorld_; }

    // World-space axis-aligned bounds of the solid.
    const Aabb& Bounds() const { return bounds_; }
    // The world-space solid; only the one matching Kind() is meaningful.
    const OrientedBox& WorldBox() const { return box_; }
    const Sphere& WorldSphere() const { return sphere_; }
    const Capsule& WorldCapsule() const { return capsule_; }
    // Centre of the solid in world space.
    Vec3 WorldCenter() const;
    // The exact tests of RayIntersection.h, SphereOverlap.h and SolidOverlap.h on this
    // collider's solid.
    bool IntersectRay(Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out) const;
    bool Overlaps(const Sphere& ball) const;
    // Whether the two solids touch or overlap (SolidOverlap.h).
    bool Overlaps(const PhysicsCollider& other) const;

private:
    friend class PhysicsWorld;
    friend class CollideAndSlide;
    PhysicsCollider() = default;

    // Recomputes the world solid and bounds from shape_ and pose_; true when its size changed.
    bool UpdateSolid();

    uint32_t id_ = 0;
    ShapeDesc shape_;
    Pose pose_;
    Vec3 solidSize_;  // scaled dimensions the Bullet shape was built for
    int layer_ = 0;
    bool isTrigger_ = false;
    bool isCharacter_ = false;
    bool inWorld_ = false;
    bool useGravity_ = true;
    BodyType bodyType_ = BodyType::STATIC;
    float mass_ = 1.0f;
    Collider* owner_ = nullptr;
    SceneObject* object_ = nullptr;
    SceneObject* group_ = nullptr;
    size_t liveIndex_ = 0;
    int gridSlot_ = -1;  // in the world's PlaneGrid
    uint64_t movedStep_ = 0;  // the step that must look at this collider's pairs again
    bool hasMoveTarget_ = false;
    bool hasRotationTarget_ = false;
    Vec3 moveTarget_;
    Vec3 stepStartVelocity_;  // what a collision entry reports: the solver has stopped it since
    Quat rotationTarget_;

    Aabb bounds_;
    OrientedBox box_;
    Sphere sphere_;
    Capsule capsule_;

    std::unique_ptr<btCollisionShape> btShape_;
    std::unique_ptr<btRigidBody> btBody_;
};

}  // namespace engine
