/*
 * Lets physics tests drive a PhysicsWorld directly. The shape helpers fill a ShapeDesc and pass it
 * to Add, which turns it into a collider, while characters are built on their own path. Tests then
 * step or move through the public world member and read the results from it.
 */
#pragma once
// A physics world of its own, no scene, with shorthand for placing colliders.

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

struct BareWorld {
    PhysicsWorld world;

    PhysicsCollider* Add(ShapeDesc shape, Vec3 position, Quat rotation = Quat::Identity(), int layer = 0,
                         bool trigger = false) {
        ColliderDesc desc;
        desc.shape = shape;
        // The scale is fixed at one, so the sizes, radii and heights given to the helpers are
        // world units.
        desc.pose = {position, rotation, {1, 1, 1}};
        desc.layer = layer;
        desc.isTrigger = trigger;
        return world.CreateCollider(desc);
    }
    PhysicsCollider* Box(Vec3 position, Vec3 size, Quat rotation = Quat::Identity(), int layer = 0,
                         bool trigger = false) {
        ShapeDesc s;
        s.kind = ShapeKind::BOX;
        s.size = size;
        return Add(s, position, rotation, layer, trigger);
    }
    PhysicsCollider* Ball(Vec3 position, float radius, int layer = 0, bool trigger = false) {
        ShapeDesc s;
        s.kind = ShapeKind::SPHERE;
        s.radius = radius;
        return Add(s, position, Quat::Identity(), layer, trigger);
    }
    PhysicsCollider* Pill(Vec3 position, float radius, float height, Quat rotation = Quat::Identity(), int layer = 0,
                          bool trigger = false) {
        ShapeDesc s;
        s.kind = ShapeKind::CAPSULE;
        s.radius = radius;
        s.height = height;
        return Add(s, position, rotation, layer, trigger);
    }
    // An upright capsule moved only by MoveCharacter.
    PhysicsCollider* Character(Vec3 position, float radius = 0.5f, float height = 2.0f, int layer = 0) {
        ColliderDesc desc;
        desc.shape.kind = ShapeKind::CAPSULE;
        desc.shape.radius = radius;
        desc.shape.height = height;
        // Only the position is set, so rotation and scale keep the defaults of the pose.
        desc.pose.position = position;
        desc.layer = layer;
        desc.isCharacter = true;
        return world.CreateCollider(desc);
    }
    void MoveTo(PhysicsCollider* c, Vec3 position) {
        // Starts from the current pose so that rotation and scale survive. It is a direct
        // placement, with no sweep along the way as in MoveCharacter.
        Pose pose = c->GetPose();
        pose.position = position;
        world.SetPose(c, pose);
    }
    int Count(ContactEventType type) const {
        int n = 0;
        // The comparison adds 1 for each match and 0 otherwise.
        for (const ContactEvent& e : world.Events()) n += e.type == type;
        return n;
    }
};

}  // namespace physics_test
