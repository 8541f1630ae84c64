/*
 * Drives a capsule through the physics world and carries its scene object along. Move runs in a
 * fixed order: sync the record, sweep, copy the contacts, shift the transform, then notify
 * components, so handlers already see the new position and velocity. Describe applies the object's
 * scale itself, and WorldPose therefore reports unit scale.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeDesc CharacterController::Describe() const {
    // Absolute values keep a mirrored object's capsule positive. With scale (2, 3, -1), radius 0.5
    // and height 2 become radius 1 and height 6.
    Vec3 s = GetTransform().LossyScale();
    ShapeDesc d;
    d.kind = ShapeKind::CAPSULE;
    d.radius = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    d.height = height * std::fabs(s.y);
    d.direction = 1;
    return d;
}

// The centre goes into the position here and is left out of Describe; putting it in both would
// offset the capsule twice.
Pose CharacterController::WorldPose() const { return {GetTransform().TransformPoint(center), Quat::Identity(), {1, 1, 1}}; }

void CharacterController::Move(Vec3 motion) {
    if (!Handle()) return;
    // Whatever moved the object since the last step (a spawn, a height lock) counts from here.
    SyncToWorld();
    PhysicsWorld& world = PhysicsWorld::Instance();
    lastMove_ = world.MoveCharacter(Handle(), motion, slopeLimit);

    // Handlers may move this character again, which overwrites the world's list.
    ControllerContact touched[CollideAndSlide::kMaxSlides];
    size_t count = std::min(world.MoveContacts().size(), std::size(touched));
    std::copy_n(world.MoveContacts().begin(), count, touched);

    Transform& transform = GetTransform();
    if (lastMove_.displacement.SqrLength() > 0.0f) {
        transform.SetPosition(transform.Position() + lastMove_.displacement);
        // Without this, the next sync would take the new transform version for an outside change
        // and set the pose again.
        MarkSynced();
    }
    float dt = Time::DeltaTime();
    // A step of zero length gives zero velocity instead of a division by zero.
    velocity_ = dt > 0.0f ? lastMove_.displacement / dt : Vec3{};

    for (size_t i = 0; i < count; ++i) {
        const ControllerContact& c = touched[i];
        Collider* other = c.collider ? c.collider->Owner() : nullptr;
        if (other == nullptr) continue;
        ControllerHit hit;
        hit.controller = this;
        hit.collider = other;
        hit.rigidbody = other->AttachedRigidbody();
        hit.object = &other->Object();
        hit.point = c.point;
        hit.normal = c.normal;
        hit.moveDirection = c.moveDirection;
        hit.moveLength = c.moveLength;
        PhysicsSystem::Notify(Object(), [&hit](Component& component) { component.OnControllerHit(hit); });
    }
}

}  // namespace engine
