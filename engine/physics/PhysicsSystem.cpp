/*
 * Carries state between the scene's components and the physics world for a fixed step, then tells
 * the components what touched. Collider and body fields go in first, poses of simulated bodies
 * come back next, and contacts go out last, so handlers already see the transforms of the finished
 * step. Colliders and bodies are found through their static Enabled lists, and the contacts are
 * read in place from the world's own event list.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsSystem::SyncTransforms() {
    // Bodies last: a collider that changed shape has rebuilt its Bullet object by then.
    for (Collider* c : Collider::Enabled()) c->SyncToWorld();
    for (Rigidbody* b : Rigidbody::Enabled()) b->SyncToWorld();
}

void PhysicsSystem::PhysicsStep(float fixedDt) {
    SyncTransforms();
    PhysicsWorld::Instance().Step(fixedDt);
    for (Rigidbody* body : Rigidbody::Enabled()) {
        Collider* collider = body->BodyCollider();
        if (collider == nullptr) continue;
        PhysicsCollider* h = collider->Handle();
        if (h->Body() != BodyType::DYNAMIC && !body->movedThroughPhysics_) continue;
        body->movedThroughPhysics_ = false;
        Transform& t = body->GetTransform();
        t.SetPosition(h->GetPose().position);
        t.SetRotation(h->GetPose().rotation);
        // The pose just written came from the world, so the transform must not count as a scene
        // move to push back.
        collider->MarkSynced();
    }
    Dispatch();
}

void PhysicsSystem::Dispatch() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Handlers may create or destroy colliders; that never touches this step's list.
    std::span<const ContactEvent> events = world.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent& e = events[i];
        Collider* a = e.a->Owner();
        Collider* b = e.b->Owner();
        // One missing owner drops the event for both sides, as each handler is handed the other
        // side's collider.
        if (a == nullptr || b == nullptr) continue;
        switch (e.type) {
            case ContactEventType::TRIGGER_ENTER:
                Notify(a->Object(), [b](Component& c) { c.OnTriggerEnter(*b); });
                Notify(b->Object(), [a](Component& c) { c.OnTriggerEnter(*a); });
                break;
            case ContactEventType::TRIGGER_EXIT:
                Notify(a->Object(), [b](Component& c) { c.OnTriggerExit(*b); });
                Notify(b->Object(), [a](Component& c) { c.OnTriggerExit(*a); });
                break;
            case ContactEventType::COLLISION_ENTER: {
                Collision onA{b, b->AttachedRigidbody(), &b->Object(), e.point, e.normal, e.relativeVelocity};
                // b sees the contact mirrored: when a rests on b with normal (0, 1, 0), b gets (0,
                // -1, 0).
                Collision onB{a, a->AttachedRigidbody(), &a->Object(), e.point, -e.normal, -e.relativeVelocity};
                Notify(a->Object(), [&onA](Component& c) { c.OnCollisionEnter(onA); });
                Notify(b->Object(), [&onB](Component& c) { c.OnCollisionEnter(onB); });
                break;
            }
        }
    }
}

void PhysicsSystem::SceneUnloaded() { PhysicsWorld::Instance().DiscardEvents(); }

}  // namespace engine
