#pragma once
// One frame of particle moves tested against the physics world's solid colliders: a single
// broadphase query for the whole cloud gathers the candidates, then each move is an exact
// segment test against the few that are near. Queries never see triggers.
//
// The candidate buffer is sized once; a cloud that touches more colliders than it holds falls
// back to one world ray per segment, so no hit is ever lost. Allocates nothing after
// construction.

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Primitives.h"

namespace engine {

struct ParticleSegmentHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    PhysicsCollider* collider = nullptr;
};

class ParticleCollisionQuery {
public:
    explicit ParticleCollisionQuery(int candidateCapacity = 128);

    // Gathers the solid colliders on the `layerMask` layers that may meet a segment inside `bounds`.
    void Begin(const PhysicsWorld& world, const Aabb& bounds, uint32_t layerMask);
    // The nearest collider the segment a -> b enters, if any.
    bool Segment(Vec3 a, Vec3 b, ParticleSegmentHit& hit) const;
    int CandidateCount() const { return count_; }

private:
    std::vector<PhysicsCollider*> candidates_;
    int count_ = 0;
    bool overflow_ = false;
    const PhysicsWorld* world_ = nullptr;
    uint32_t layerMask_ = 0;
};

}  // namespace engine
