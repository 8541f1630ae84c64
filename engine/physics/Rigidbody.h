#pragma once
// Makes the first collider on its object a body the physics steps move: dynamic (gravity,
// forces, contacts) or, with isKinematic, moved only by MovePosition/MoveRotation or its
// transform, pushing dynamic bodies aside. After each step the object's transform takes the
// body's pose. Without a collider on its object it does nothing.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <span>

namespace engine {

class Collider;

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::FORCE);
    // Where the object should be after the next step, reached through the physics.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);
    Vec3 Position() const;
    Quat Rotation() const;
    // The collider this body moves, or null. Kept between calls: colliders on the object tell
    // the body when they enter or leave the world.
    Collider* BodyCollider() const;

    void OnEnable() override;
    void OnDisable() override;

    // Brings the world's body up to date with the fields.
    void SyncToWorld();
    static std::span<Rigidbody* const> Enabled();

private:
    friend class Collider;
    friend class PhysicsSystem;
    void Bind();

    // A collider on this object entered or left the world: the body collider is looked up again.
    void ForgetBodyCollider() { bodyColliderKnown_ = false; }

    size_t enabledIndex_ = 0;
    bool movedThroughPhysics_ = false;
    mutable Collider* bodyCollider_ = nullptr;
    mutable bool bodyColliderKnown_ = false;
};

}  // namespace engine
