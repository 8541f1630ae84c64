#include "engine/particles/ParticleCollisionQuery.h"

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RayIntersection.h"

namespace engine {

ParticleCollisionQuery::ParticleCollisionQuery(int candidateCapacity)
    : candidates_(static_cast<size_t>(candidateCapacity > 0 ? candidateCapacity : 1)) {}

void ParticleCollisionQuery::Begin(const PhysicsWorld& world, const Aabb& bounds, uint32_t layerMask) {
    world_ = &world;
    layerMask_ = layerMask;
    int capacity = static_cast<int>(candidates_.size());
    count_ = world.OverlapBounds(bounds, layerMask, candidates_.data(), capacity);
    // A full buffer may have left colliders out.
    overflow_ = count_ >= capacity;
}

bool ParticleCollisionQuery::Segment(Vec3 a, Vec3 b, ParticleSegmentHit& hit) const {
    Vec3 d = b - a;
    float length = d.Length();
    if (!(length > 1e-7f) || !world_) return false;
    Vec3 dir = d / length;
    if (overflow_) {
        RaycastHit ray;
        if (!world_->Raycast(a, dir, length, layerMask_, ray)) return false;
        hit = {ray.point, ray.normal, ray.distance, ray.physicsCollider};
        return true;
    }
    Aabb segment{Vec3::Min(a, b), Vec3::Max(a, b)};
    bool found = false;
    float nearest = length;
    for (int i = 0; i < count_; ++i) {
        PhysicsCollider* c = candidates_[static_cast<size_t>(i)];
        if (!c->Bounds().Overlaps(segment)) continue;
        RayIntersection r;
        if (c->IntersectRay(a, dir, nearest, r) && (!found || r.distance < nearest)) {
            found = true;
            nearest = r.distance;
            hit = {a + dir * r.distance, r.normal, r.distance, c};
        }
    }
    return found;
}

}  // namespace engine
