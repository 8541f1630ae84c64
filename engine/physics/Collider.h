#pragma once
// Base of the colliders: a solid attached to a scene object. The physics world knows it while the
// collider is enabled and its object active (it registers in OnEnable, leaves in OnDisable, and a
// trigger pair it was in gets its exit with the next step). Its fields, its object's layer and
// its transform are read again before every physics step, so scene code may set them directly.
//
// With a Rigidbody on the same object, the first collider there becomes that body; colliders on
// the object's children stay plain colliders that follow their transforms. Colliders under one
// body or character (the nearest such object up the hierarchy) never touch each other, and the
// character's moves pass through them.

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

#include <span>

namespace engine {

class PhysicsCollider;
class Rigidbody;

class Collider : public Component {
public:
    // Scene-set. A trigger reports entries and exits instead of blocking, and queries see through it.
    bool isTrigger = false;
    Vec3 center;  // in the object's space

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // World-space axis-aligned bounds; an empty box at the object while the collider is not in
    // the world.
    engine::Bounds Bounds() const;
    // The enabled Rigidbody on this object, if any.
    Rigidbody* AttachedRigidbody() const;
    // The world's record while registered, else null.
    PhysicsCollider* Handle() const { return handle_; }

    void OnEnable() override;
    void OnDisable() override;

    // Brings the world's record up to date with the fields, the object's layer and the transform.
    void SyncToWorld();
    // Colliders currently in the world, in no promised order.
    static std::span<Collider* const> Enabled();

protected:
    Collider() = default;

    virtual ShapeDesc Describe() const = 0;
    virtual Pose WorldPose() const;
    virtual bool IsCharacter() const { return false; }
    virtual bool WantsTrigger() const { return isTrigger; }
    // After moving the transform to where the world already has the collider.
    void MarkSynced();

private:
    friend class PhysicsSystem;
    PhysicsCollider* handle_ = nullptr;
    uint64_t poseVersion_ = 0;
    size_t enabledIndex_ = 0;
};

}  // namespace engine
