#pragma once
// Exact ray tests against the primitive solids. A ray runs from `origin` along the unit vector
// `direction` for at most `maxDistance` and hits a solid where it enters it; a ray that starts
// inside a solid or on its surface never hits that solid, so a cast from inside a character's own
// capsule sees past it.

#include "engine/physics/Primitives.h"

namespace engine {

struct RayIntersection {
    float distance = 0;
    Vec3 normal;  // outward, unit, at the entry point
};

bool IntersectRay(const Sphere& sphere, Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out);
bool IntersectRay(const Capsule& capsule, Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out);
bool IntersectRay(const OrientedBox& box, Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out);

// Same as the box test above with the ray already in the box's frame (`localOrigin` relative to
// the centre, `localDirection` on the box axes); the normal comes back in world space.
bool IntersectRayLocal(const OrientedBox& box, Vec3 localOrigin, Vec3 localDirection, float maxDistance,
                       RayIntersection& out);

}  // namespace engine
