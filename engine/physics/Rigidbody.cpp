/*
 * Passes a body's settings, forces and moves to the physics world through the handle of one
 * collider on its object, and keeps a list of the enabled bodies. Almost every call goes through
 * BodyCollider, whose answer is cached until ForgetBodyCollider clears it. Without such a
 * collider, binding and moves do nothing and the pose is read from the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {

namespace {

std::vector<Rigidbody*>& EnabledList() {
    static std::vector<Rigidbody*> list;
    return list;
}

PhysicsCollider* HandleOf(const Collider* c) { return c ? c->Handle() : nullptr; }

}  // namespace

// Enabling or disabling a body can reallocate or reorder the list, so the span must not be held
// across either.
std::span<Rigidbody* const> Rigidbody::Enabled() { return EnabledList(); }

Collider* Rigidbody::BodyCollider() const {
    if (!IsActiveAndEnabled()) return nullptr;
    if (!bodyColliderKnown_) {
        bodyCollider_ = nullptr;
        for (const auto& c : Object().Components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (collider && collider->Handle() && collider->AttachedRigidbody() == this) {
                bodyCollider_ = collider;
                break;
            }
        }
        // A null result is remembered too, so an object without a usable collider is not searched
        // again on each call.
        bodyColliderKnown_ = true;
    }
    return bodyCollider_;
}

void Rigidbody::Bind() {
    if (!IsActiveAndEnabled()) return;
    if (PhysicsCollider* h = HandleOf(BodyCollider()))
        PhysicsWorld::Instance().SetBody(h, isKinematic ? BodyType::KINEMATIC : BodyType::DYNAMIC, mass, useGravity);
}

void Rigidbody::SyncToWorld() { Bind(); }

void Rigidbody::OnEnable() {
    enabledIndex_ = EnabledList().size();
    EnabledList().push_back(this);
    Bind();
}

void Rigidbody::OnDisable() {
    auto& list = EnabledList();
    // Removal in constant time: the last body takes the freed slot. With A, B, C and A leaving, C
    // moves to slot 0 and its index becomes 0; the last body leaving just overwrites itself.
    list[enabledIndex_] = list.back();
    list[enabledIndex_]->enabledIndex_ = enabledIndex_;
    list.pop_back();
    // The collider it moved stays where the body left it, as a plain collider.
    for (const auto& c : Object().Components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        // Searches the components directly because BodyCollider answers null once the body is
        // inactive.
        if (PhysicsCollider* h = HandleOf(collider); h && h->Body() != BodyType::STATIC)
            PhysicsWorld::Instance().SetBody(h, BodyType::STATIC);
    }
}

// Writing the field alone leaves the world's body type unchanged until the next Bind.
void Rigidbody::SetIsKinematic(bool value) {
    isKinematic = value;
    Bind();
}

Vec3 Rigidbody::Velocity() const { return PhysicsWorld::Instance().Velocity(HandleOf(BodyCollider())); }

void Rigidbody::SetVelocity(Vec3 velocity) { PhysicsWorld::Instance().SetVelocity(HandleOf(BodyCollider()), velocity); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    PhysicsWorld::Instance().AddForce(HandleOf(BodyCollider()), force, mode);
}

void Rigidbody::MovePosition(Vec3 position) {
    if (PhysicsCollider* h = HandleOf(BodyCollider())) {
        PhysicsWorld::Instance().MovePosition(h, position);
        movedThroughPhysics_ = true;
    }
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (PhysicsCollider* h = HandleOf(BodyCollider())) {
        PhysicsWorld::Instance().MoveRotation(h, rotation);
        movedThroughPhysics_ = true;
    }
}

Vec3 Rigidbody::Position() const {
    PhysicsCollider* h = HandleOf(BodyCollider());
    return h ? h->GetPose().position : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    PhysicsCollider* h = HandleOf(BodyCollider());
    return h ? h->GetPose().rotation : GetTransform().Rotation();
}

}  // namespace engine
