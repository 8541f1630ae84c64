#include "engine/physics/RayFan.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Widens each bounding ball a little so that rounding in the cone test never drops a ray that
// the exact test would accept.
constexpr float kBallSlack = 1e-4f;

}  // namespace

void RayFan::Begin(Vec3 origin, float maxLength) {
    origin_ = origin;
    maxLength_ = maxLength;
    candidates_.clear();
}

void RayFan::Add(const PhysicsCollider& collider) {
    Vec3 center;
    float radius = 0;
    Vec3 localOrigin;
    switch (collider.Kind()) {
        case ShapeKind::BOX: {
            const OrientedBox& box = collider.WorldBox();
            localOrigin = box.ToLocal(origin_);
            const Vec3& h = box.halfExtents;
            if (std::fabs(localOrigin.x) <= h.x && std::fabs(localOrigin.y) <= h.y && std::fabs(localOrigin.z) <= h.z)
                return;
            center = box.center;
            radius = h.Length();
            break;
        }
        case ShapeKind::SPHERE: {
            const Sphere& s = collider.WorldSphere();
            if (SignedDistance(s, origin_) <= 0.0f) return;
            center = s.center;
            radius = s.radius;
            break;
        }
        case ShapeKind::CAPSULE: {
            const Capsule& c = collider.WorldCapsule();
            if (SignedDistance(c, origin_) <= 0.0f) return;
            center = (c.a + c.b) * 0.5f;
            radius = (c.b - c.a).Length() * 0.5f + c.radius;
            break;
        }
    }
    radius = radius * (1.0f + kBallSlack) + kBallSlack;
    Vec3 toCenter = center - origin_;
    float dist2 = toCenter.SqrLength();
    float dist = std::sqrt(dist2);
    float nearest = std::max(0.0f, dist - radius);
    if (nearest > maxLength_) return;
    float cone = dist > radius ? std::sqrt(dist2 - radius * radius) : -INFINITY;
    candidates_.push_back({nearest, cone, toCenter, localOrigin, &collider});
}

void RayFan::Finish() {
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.nearest < y.nearest || (x.nearest == y.nearest && x.collider->Id() < y.collider->Id());
    });
}

const PhysicsCollider* RayFan::Cast(Vec3 direction, RayIntersection& hit) const {
    const PhysicsCollider* best = nullptr;
    float bestDistance = maxLength_;
    RayIntersection candidateHit;
    for (const Candidate& c : candidates_) {
        if (c.nearest > bestDistance) break;
        if (Vec3::Dot(direction, c.toCenter) < c.cone) continue;
        bool found = false;
        switch (c.collider->Kind()) {
            case ShapeKind::BOX: {
                const OrientedBox& box = c.collider->WorldBox();
                Vec3 local{Vec3::Dot(direction, box.axis[0]), Vec3::Dot(direction, box.axis[1]),
                           Vec3::Dot(direction, box.axis[2])};
                found = IntersectRayLocal(box, c.localOrigin, local, bestDistance, candidateHit);
                break;
            }
            case ShapeKind::SPHERE:
                found = IntersectRay(c.collider->WorldSphere(), origin_, direction, bestDistance, candidateHit);
                break;
            case ShapeKind::CAPSULE:
                found = IntersectRay(c.collider->WorldCapsule(), origin_, direction, bestDistance, candidateHit);
                break;
        }
        // Equal distances go to the older collider, as in a single ray.
        if (found && (best == nullptr || candidateHit.distance < bestDistance ||
                      (candidateHit.distance == bestDistance && c.collider->Id() < best->Id()))) {
            best = c.collider;
            bestDistance = candidateHit.distance;
            hit = candidateHit;
        }
    }
    return best;
}

}  // namespace engine
