/*
 * Closed-form, stateless bounds and signed distances for the world-space solids; a capsule is
 * handled as its segment's closest point less the radius.
 */
#include "engine/physics/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine {

Aabb BoundsOf(const Sphere& s) {
    Vec3 r{s.radius, s.radius, s.radius};
    return {s.center - r, s.center + r};
}

Aabb BoundsOf(const Capsule& c) {
    Vec3 r{c.radius, c.radius, c.radius};
    return {Vec3::Min(c.a, c.b) - r, Vec3::Max(c.a, c.b) + r};
}

Aabb BoundsOf(const OrientedBox& b) {
    Vec3 e;
    for (int i = 0; i < 3; ++i) {
        // Absolute values make the three projections add up to the farthest corner, whichever way
        // the axes point.
        e[i] = std::fabs(b.axis[0][i]) * b.halfExtents.x + std::fabs(b.axis[1][i]) * b.halfExtents.y +
               std::fabs(b.axis[2][i]) * b.halfExtents.z;
    }
    return {b.center - e, b.center + e};
}

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // A capsule with a == b lands here; going on would divide zero by zero.
    if (len2 <= 0.0f) return a;
    float t = Clamp01(Vec3::Dot(p - a, ab) / len2);
    return a + ab * t;
}

float SignedDistance(const Sphere& s, Vec3 p) { return (p - s.center).Length() - s.radius; }

float SignedDistance(const Capsule& c, Vec3 p) {
    return (p - ClosestPointOnSegment(p, c.a, c.b)).Length() - c.radius;
}

float SignedDistance(const OrientedBox& b, Vec3 p) {
    Vec3 q = b.ToLocal(p);
    Vec3 d{std::fabs(q.x) - b.halfExtents.x, std::fabs(q.y) - b.halfExtents.y, std::fabs(q.z) - b.halfExtents.z};
    Vec3 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f)};
    // With half extents of 1, q = (4, 5, 0) gives 5 from the first term; q = (0.5, 0, 0) gives
    // -0.5, the nearest face's depth, from the second.
    return outside.Length() + std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
}

}  // namespace engine
