/*
 * Forwards scene queries and settings to the single PhysicsWorld instance and keeps no state of
 * its own. The overloads differ only in argument order and packing, so a rule about what a query
 * sees belongs in the world. SyncTransforms goes to PhysicsSystem instead; after moving a
 * transform, call it before a query that must see the new place.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, hit);
}

// Same query as above with the hit moved forward, which lets distance and mask have defaults.
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return PhysicsWorld::Instance().Raycast(origin, direction, maxDistance, layerMask, hit);
}

// The ray's direction is passed on as it is, without normalising it here.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return PhysicsWorld::Instance().Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

int Physics::RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxDistance, uint32_t layerMask,
                        std::span<RaycastHit> hits) {
    return PhysicsWorld::Instance().RaycastFan(origin, directions, maxDistance, layerMask, hits);
}

int Physics::RaycastFanStops(Vec3 origin, std::span<const Vec3> directions, float maxDistance, uint32_t layerMask,
                             std::span<RayStop> stops) {
    return PhysicsWorld::Instance().RaycastFanStops(origin, directions, maxDistance, layerMask, stops);
}

int Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** buffer, int size) {
    return PhysicsWorld::Instance().OverlapSphere(center, radius, layerMask, buffer, size);
}

// The span's length becomes the limit on results, so an empty span asks for none. The mask comes
// last here but before the buffer in the call.
int Physics::OverlapSphere(Vec3 center, float radius, std::span<Collider*> buffer, uint32_t layerMask) {
    return PhysicsWorld::Instance().OverlapSphere(center, radius, layerMask, buffer.data(),
                                                  static_cast<int>(buffer.size()));
}

Vec3 Physics::Gravity() { return PhysicsWorld::Instance().Gravity(); }

void Physics::SetGravity(Vec3 gravity) { PhysicsWorld::Instance().SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Instance().IgnoreLayerCollision(a, b, ignore); }

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Instance().GetIgnoreLayerCollision(a, b); }

void Physics::SyncTransforms() { PhysicsSystem::SyncTransforms(); }

}  // namespace engine
