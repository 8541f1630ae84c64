#pragma once
// The scene-facing queries and settings of the process's physics world.
//
// Queries read the colliders as the last physics step (or SyncTransforms, or a character's own
// Move) left them, never report triggers, and take a layer mask of the layers to see. Their
// default skips layer 2 ("Ignore Raycast"), as the common engines do.

#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Ray.h"

#include <cfloat>
#include <span>

namespace engine {

class Physics {
public:
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = FLT_MAX;

    // Nearest collider the ray enters within maxDistance; a ray starting inside a collider does
    // not see that collider.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers);
    // One ray per direction from one origin (a vision cone, a disc) in a single query: hits[i]
    // answers directions[i]; a ray that hits nothing has no collider, distance maxDistance and
    // its far end as point. Returns how many hit.
    static int RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxDistance, uint32_t layerMask,
                          std::span<RaycastHit> hits);
    // The same rays, each answered only with where it stops (RaycastFan's points, distances and
    // whether they hit, bit for bit): for a caller that draws the fan and needs no colliders.
    static int RaycastFanStops(Vec3 origin, std::span<const Vec3> directions, float maxDistance,
                               uint32_t layerMask, std::span<RayStop> stops);
    // Colliders touching the ball, at most `size` written to `buffer`; returns how many were
    // written. Allocates nothing.
    static int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** buffer, int size);
    static int OverlapSphere(Vec3 center, float radius, std::span<Collider*> buffer,
                             uint32_t layerMask = kDefaultRaycastLayers);

    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Pushes moved transforms and changed collider fields to the world before the next step.
    static void SyncTransforms();
};

}  // namespace engine
