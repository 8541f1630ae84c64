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

// A level ray (direction.y exactly zero) meets a standing capsule (ends apart in height only) in
// the disc of its slice at the ray's height: the round of the cylinder beside the segment, the
// nearer cap's ball above or below it. The capsule test answers such rays from outside the
// capsule in that form; what depends on the origin alone is worked out once for any number of
// rays from it.
struct LevelCapsuleRays {
    float ox = 0, oz = 0;  // the origin's level offset from the axis
    float c = 0;  // ox * ox + oz * oz - radius * radius
    int side = 0;  // -1 below the segment's span, 1 above it, 0 beside it
};
// Whether the capsule test answers level rays from outside it in the level form.
bool Standing(const Capsule& capsule);
LevelCapsuleRays LevelRaysFrom(const Capsule& capsule, Vec3 origin);
// The capsule test for a level ray and a Standing capsule, from an origin outside the capsule
// (SignedDistance > 0): the same answer, bit for bit.
bool IntersectLevelRay(const Capsule& capsule, const LevelCapsuleRays& from, Vec3 origin, Vec3 direction,
                       float maxDistance, RayIntersection& out);

// Same as the box test above with the ray already in the box's frame (`localOrigin` relative to
// the centre, `localDirection` on the box axes); the normal comes back in world space.
bool IntersectRayLocal(const OrientedBox& box, Vec3 localOrigin, Vec3 localDirection, float maxDistance,
                       RayIntersection& out);

}  // namespace engine
