#pragma once
// A runtime with the physics system and one scene, plus a behaviour that logs every physics
// notification its object receives as "<object>.<Notification>(<other object>)".

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <string>

namespace physics_test {

using namespace engine;

class ContactRecorder : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other.Object()); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other.Object()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.object);
        lastCollision = c;
    }
    void OnControllerHit(const ControllerHit& hit) override {
        Add("ControllerHit", *hit.object);
        lastHit = hit;
    }
    Collision lastCollision;
    ControllerHit lastHit;

private:
    void Add(const std::string& what, SceneObject& other) {
        testing_support::Log().Add(Name() + "." + what + "(" + other.Name() + ")");
    }
};

// Under Earth's gravity, put back when it is done: the collision world is the process's.
struct PhysicsScene {
    static constexpr Vec3 kGravity{0, -9.81f, 0};
    PhysicsScene() {
        Physics::SetGravity(kGravity);
        world.runtime.AddSystem(&physics);
    }
    ~PhysicsScene() { Physics::SetGravity(kGravity); }

    SceneObject& Object(const std::string& name, Vec3 position, bool record = true) {
        SceneObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        if (record) o.AddComponent<ContactRecorder>();
        return o;
    }
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        auto& box = Object(name, position).AddComponent<BoxCollider>();
        box.size = size;
        box.SetIsTrigger(trigger);
        return box;
    }
    SphereCollider& Ball(const std::string& name, Vec3 position, float radius, bool trigger = false) {
        auto& ball = Object(name, position).AddComponent<SphereCollider>();
        ball.radius = radius;
        ball.SetIsTrigger(trigger);
        return ball;
    }
    // One fixed step per frame.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(0.02);
    }
    testing_support::EventLog& Log() { return testing_support::Log(); }

    PhysicsSystem physics;  // outlives the runtime, which tells it when the scene unloads
    testing_support::TestWorld world;
};

}  // namespace physics_test
