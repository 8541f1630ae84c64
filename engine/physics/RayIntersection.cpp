#include "engine/physics/RayIntersection.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this a direction component counts as parallel to the slab: 1/d would overflow.
constexpr float kParallel = 1e-20f;

}  // namespace

bool IntersectRay(const Sphere& sphere, Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out) {
    Vec3 m = origin - sphere.center;
    float c = Vec3::Dot(m, m) - sphere.radius * sphere.radius;
    if (c <= 0.0f) return false;
    float b = Vec3::Dot(m, direction);
    if (b >= 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float t = c / (-b + std::sqrt(disc));
    if (t > maxDistance) return false;
    out.distance = t;
    out.normal = (m + direction * t).Normalized();
    return true;
}

bool IntersectRay(const Capsule& capsule, Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out) {
    Vec3 ba = capsule.b - capsule.a;
    float baba = Vec3::Dot(ba, ba);
    if (baba <= 1e-12f) return IntersectRay(Sphere{capsule.a, capsule.radius}, origin, direction, maxDistance, out);
    if (SignedDistance(capsule, origin) <= 0.0f) return false;
    if (direction.y == 0.0f && ba.x == 0.0f && ba.z == 0.0f)
        return IntersectLevelRay(capsule, LevelRaysFrom(capsule, origin), origin, direction, maxDistance, out);

    Vec3 oa = origin - capsule.a;
    float bard = Vec3::Dot(ba, direction);
    float baoa = Vec3::Dot(ba, oa);
    float r2 = capsule.radius * capsule.radius;
    // Every point of either cap lies inside the infinite cylinder round the axis, so entering
    // the cylinder's side within the segment's span comes first; otherwise the answer is the
    // cap on the side where the ray meets the cylinder (or, from inside the cylinder, the cap
    // the origin lies beyond).
    float a = baba - bard * bard;
    float cylC = baba * Vec3::Dot(oa, oa) - baoa * baoa - r2 * baba;
    float capSide = baoa;
    if (cylC > 0.0f) {
        float b = baba * Vec3::Dot(direction, oa) - baoa * bard;
        if (a <= 0.0f || b >= 0.0f) return false;  // parallel to the axis, or moving away
        float h = b * b - a * cylC;
        if (h < 0.0f) return false;
        // The nearer root in the form that keeps its digits when the ray is almost parallel.
        float t = cylC / (-b + std::sqrt(h));
        float y = baoa + t * bard;
        if (y >= 0.0f && y <= baba) {
            if (t > maxDistance) return false;
            Vec3 p = oa + direction * t;
            out.distance = t;
            out.normal = (p - ba * (y / baba)).Normalized();
            return true;
        }
        capSide = y;
    }
    const Vec3& cap = capSide < 0.0f ? capsule.a : capsule.b;
    return IntersectRay(Sphere{cap, capsule.radius}, origin, direction, maxDistance, out);
}

bool Standing(const Capsule& capsule) {
    Vec3 ba = capsule.b - capsule.a;
    return ba.x == 0.0f && ba.z == 0.0f && Vec3::Dot(ba, ba) > 1e-12f;
}

LevelCapsuleRays LevelRaysFrom(const Capsule& capsule, Vec3 origin) {
    LevelCapsuleRays from;
    from.ox = origin.x - capsule.a.x;
    from.oz = origin.z - capsule.a.z;
    from.c = from.ox * from.ox + from.oz * from.oz - capsule.radius * capsule.radius;
    const float low = std::min(capsule.a.y, capsule.b.y), high = std::max(capsule.a.y, capsule.b.y);
    from.side = origin.y < low ? -1 : (origin.y > high ? 1 : 0);
    return from;
}

bool IntersectLevelRay(const Capsule& capsule, const LevelCapsuleRays& from, Vec3 origin, Vec3 direction,
                       float maxDistance, RayIntersection& out) {
    if (from.side != 0) {
        const bool aLow = capsule.a.y <= capsule.b.y;
        const Vec3& cap = (from.side < 0) == aLow ? capsule.a : capsule.b;
        return IntersectRay(Sphere{cap, capsule.radius}, origin, direction, maxDistance, out);
    }
    // Beside the segment the slice is the cylinder's round: a ray and a circle in the plane.
    if (from.c <= 0.0f) return false;
    const float b = direction.x * from.ox + direction.z * from.oz;
    if (b >= 0.0f) return false;
    const float a = direction.x * direction.x + direction.z * direction.z;
    const float h = b * b - a * from.c;
    if (h < 0.0f) return false;
    const float t = from.c / (-b + std::sqrt(h));
    if (t > maxDistance) return false;
    out.distance = t;
    out.normal = Vec3{from.ox + direction.x * t, 0.0f, from.oz + direction.z * t}.Normalized();
    return true;
}

bool IntersectRayLocal(const OrientedBox& box, Vec3 o, Vec3 d, float maxDistance, RayIntersection& out) {
    const Vec3& h = box.halfExtents;
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
    float tNear = -INFINITY;
    float tFar = INFINITY;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float di = d[i], oi = o[i], hi = h[i];
        if (std::fabs(di) < kParallel) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float inv = 1.0f / di;
        float t1 = (-hi - oi) * inv;
        float t2 = (hi - oi) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar || tFar < 0.0f) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    out.distance = tNear;
    out.normal = d[nearAxis] > 0.0f ? -box.axis[nearAxis] : box.axis[nearAxis];
    return true;
}

bool IntersectRay(const OrientedBox& box, Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out) {
    Vec3 localDirection{Vec3::Dot(direction, box.axis[0]), Vec3::Dot(direction, box.axis[1]),
                        Vec3::Dot(direction, box.axis[2])};
    return IntersectRayLocal(box, box.ToLocal(origin), localDirection, maxDistance, out);
}

}  // namespace engine
