#pragma once
// Runs the physics world each fixed step, after the behaviours' OnPhysicsStep:
//   1. every enabled collider and body is brought up to date with its fields and transform;
//   2. the world steps;
//   3. the objects of dynamic bodies (and of bodies moved through MovePosition) take their pose;
//   4. the step's contacts go out: OnTriggerEnter / OnTriggerExit to the components of both
//      objects, OnCollisionEnter likewise, exits of destroyed or deactivated colliders first.
// Notifications reach every component of an object (enabled or not) while the object is active
// and not destroyed; a handler may destroy, deactivate or move anything.

#include "engine/scene/SceneObject.h"
#include "engine/scene/System.h"

namespace engine {

class PhysicsSystem : public System {
public:
    void PhysicsStep(float fixedDt) override;
    // Queued contacts name objects that are gone now.
    void SceneUnloaded() override;

    // Pushes every moved transform and changed field to the world now; the step does it anyway.
    static void SyncTransforms();

    // Calls `f` on each component of `object` under the rule above.
    template <class F>
    static void Notify(SceneObject& object, F&& f) {
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        const auto& components = object.Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsDestroyed()) f(*c);
            if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
        }
    }

private:
    void Dispatch();
};

}  // namespace engine
