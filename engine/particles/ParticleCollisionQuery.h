#pragma once
// One frame of particle moves tested against the physics world's solid colliders: a single
// broadphase query for the whole cloud gathers the candidates, which are then binned in a
// small grid over the cloud's ground plane, so each move is an exact segment test against the
// few candidates near it. Queries never see triggers.
//
// The buffers are sized once; a cloud that touches more colliders than they hold falls back to
// one world ray per segment, so no hit is ever lost. Allocates nothing after construction.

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
    // The nearest collider the segment a -> b enters, if any. Both ends must lie in the bounds
    // given to Begin.
    bool Segment(Vec3 a, Vec3 b, ParticleSegmentHit& hit) const;
    int CandidateCount() const { return count_; }

private:
    static constexpr int kGrid = 8;  // cells along x and along z

    void BinCandidates();
    int CellX(float x) const;
    int CellZ(float z) const;

    std::vector<PhysicsCollider*> candidates_;
    int count_ = 0;
    bool overflow_ = false;
    const PhysicsWorld* world_ = nullptr;
    uint32_t layerMask_ = 0;

    Aabb bounds_;
    float invCellX_ = 0, invCellZ_ = 0;
    bool binned_ = false;
    // Candidates of cell c: binEntries_[binStart_[c] .. binStart_[c + 1]).
    std::vector<int> binStart_;
    std::vector<int> binEntries_;
};

}  // namespace engine
