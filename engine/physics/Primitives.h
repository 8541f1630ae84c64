#pragma once
// World-space solids the exact queries work on. Colliders keep one of these up to date with
// their pose, so a query never touches Bullet's shapes or transforms.

#include "engine/math/Vector.h"

namespace engine {

enum class ShapeKind : uint8_t { BOX, SPHERE, CAPSULE };

struct Sphere {
    Vec3 center;
    float radius = 0.5f;
};

// The segment a..b swept by a ball of `radius`; a == b makes it a sphere.
struct Capsule {
    Vec3 a;
    Vec3 b;
    float radius = 0.5f;
};

struct OrientedBox {
    Vec3 center;
    Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};  // unit, orthogonal
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};

    static OrientedBox FromRotation(Vec3 center, Quat rotation, Vec3 halfExtents) {
        return {center, {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()},
                halfExtents};
    }
    Vec3 ToLocal(Vec3 worldPoint) const {
        Vec3 d = worldPoint - center;
        return {Vec3::Dot(d, axis[0]), Vec3::Dot(d, axis[1]), Vec3::Dot(d, axis[2])};
    }
};

// Axis-aligned box by its corners, the form the broadphase speaks.
struct Aabb {
    Vec3 min;
    Vec3 max;

    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

Aabb BoundsOf(const Sphere& s);
Aabb BoundsOf(const Capsule& c);
Aabb BoundsOf(const OrientedBox& b);

// Closest point to `p` on the segment a..b.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);

// Signed distance to the surface: negative inside.
float SignedDistance(const Sphere& s, Vec3 p);
float SignedDistance(const Capsule& c, Vec3 p);
float SignedDistance(const OrientedBox& b, Vec3 p);

}  // namespace engine
