/*
 * Finds the nearest collider hit along short segments, asking the physics world once per region
 * instead of once per segment. Begin gathers the colliders that overlap the bounds and must run
 * before Segment, which then raycasts the world if the buffer filled up, scans a short list, or
 * looks in a grid over x and z. Segments should stay inside the bounds given to Begin. The world
 * and colliders are held by pointer, so they must outlive the queries.
 */
#include "engine/particles/ParticleCollisionQuery.h"

#include <algorithm>

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RayIntersection.h"

namespace engine {

namespace {

// Below this many candidates a plain scan is as quick as the grid.
constexpr int kBinFrom = 8;

// Comparisons are inclusive, so touching boxes overlap, and so can the flat box of a segment along
// one axis.
bool Overlap(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

}  // namespace

// At least one slot is kept, whatever the capacity. The extra binStart_ entry lets the last cell
// find its end like the others. binEntries_ is sized from candidates_, which must therefore be
// declared before it.
ParticleCollisionQuery::ParticleCollisionQuery(int candidateCapacity)
    : candidates_(static_cast<size_t>(candidateCapacity > 0 ? candidateCapacity : 1)),
      binStart_(kGrid * kGrid + 1),
      binEntries_(candidates_.size() * 16) {}

void ParticleCollisionQuery::Begin(const PhysicsWorld& world, const Aabb& bounds, uint32_t layerMask) {
    world_ = &world;
    layerMask_ = layerMask;
    bounds_ = bounds;
    int capacity = static_cast<int>(candidates_.size());
    count_ = world.OverlapBounds(bounds, layerMask, candidates_.data(), capacity);
    // A full buffer may have left colliders out.
    overflow_ = count_ >= capacity;
    // BinCandidates may give up halfway, so the flag is cleared first and set only once the grid
    // is complete.
    binned_ = false;
    if (!overflow_ && count_ >= kBinFrom) BinCandidates();
}

// Positions outside the bounds fall into the edge cells. Colliders and segments are mapped alike,
// so two that overlap in x and z share at least one cell.
int ParticleCollisionQuery::CellX(float x) const {
    return std::clamp(static_cast<int>((x - bounds_.min.x) * invCellX_), 0, kGrid - 1);
}

int ParticleCollisionQuery::CellZ(float z) const {
    return std::clamp(static_cast<int>((z - bounds_.min.z) * invCellZ_), 0, kGrid - 1);
}

void ParticleCollisionQuery::BinCandidates() {
    Vec3 size = bounds_.max - bounds_.min;
    // A flat side gets factor 0, which puts everything in cell 0 instead of dividing by zero.
    invCellX_ = size.x > 1e-6f ? kGrid / size.x : 0.0f;
    invCellZ_ = size.z > 1e-6f ? kGrid / size.z : 0.0f;
    // Counting pass, then placing: each cell's entries end up contiguous.
    std::fill(binStart_.begin(), binStart_.end(), 0);
    size_t total = 0;
    for (int i = 0; i < count_; ++i) {
        const Aabb& b = candidates_[static_cast<size_t>(i)]->Bounds();
        int x0 = CellX(b.min.x), x1 = CellX(b.max.x), z0 = CellZ(b.min.z), z1 = CellZ(b.max.z);
        total += static_cast<size_t>((x1 - x0 + 1) * (z1 - z0 + 1));
        // Cell c is counted at c + 1, so that the running sum below turns counts into starts:
        // counts 2, 0, 3 become 0, 2, 2, 5.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++binStart_[static_cast<size_t>(z * kGrid + x + 1)];
    }
    if (total > binEntries_.size()) return;  // too many overlaps to bin: scan them all
    for (size_t c = 1; c < binStart_.size(); ++c) binStart_[c] += binStart_[c - 1];
    // binStart_[c] now ends cell c - 1; fill cell c from binStart_[c] upward, then shift back.
    for (int i = 0; i < count_; ++i) {
        const Aabb& b = candidates_[static_cast<size_t>(i)]->Bounds();
        int x0 = CellX(b.min.x), x1 = CellX(b.max.x), z0 = CellZ(b.min.z), z1 = CellZ(b.max.z);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) binEntries_[static_cast<size_t>(binStart_[static_cast<size_t>(z * kGrid + x)]++)] = i;
    }
    // Filling moved each start to its cell's end, 2, 2, 5, 5 in that example; shifting restores 0,
    // 2, 2, 5. It runs downward so that each value is read before it is overwritten.
    for (size_t c = binStart_.size() - 1; c > 0; --c) binStart_[c] = binStart_[c - 1];
    binStart_[0] = 0;
    binned_ = true;
}

bool ParticleCollisionQuery::Segment(Vec3 a, Vec3 b, ParticleSegmentHit& hit) const {
    Vec3 d = b - a;
    float length = d.Length();
    // Written as a negated test so that a NaN length is refused too. hit is left as it was
    // whenever the result is false.
    if (!(length > 1e-7f) || !world_) return false;
    Vec3 dir = d / length;
    if (overflow_) {
        RaycastHit ray;
        if (!world_->Raycast(a, dir, length, layerMask_, ray)) return false;
        hit = {ray.point, ray.normal, ray.distance, ray.physicsCollider};
        return true;
    }
    Aabb segment{{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z},
                 {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z}};
    bool found = false;
    float nearest = length;
    auto test = [&](int index) {
        PhysicsCollider* c = candidates_[static_cast<size_t>(index)];
        if (!Overlap(c->Bounds(), segment)) return;
        RayIntersection r;
        // The ray is cut at the nearest hit so far. Later hits must be strictly nearer, so on a
        // tie the first one tested stays.
        if (c->IntersectRay(a, dir, nearest, r) && (!found || r.distance < nearest)) {
            found = true;
            nearest = r.distance;
            hit = {a + dir * r.distance, r.normal, r.distance, c};
        }
    };
    if (!binned_) {
        for (int i = 0; i < count_; ++i) test(i);
        return found;
    }
    // A candidate in several of the cells the segment crosses is tested more than once; the
    // nearest hit stays the nearest.
    int x0 = CellX(segment.min.x), x1 = CellX(segment.max.x), z0 = CellZ(segment.min.z), z1 = CellZ(segment.max.z);
    // Visits the whole rectangle of cells around the segment, which may include some the line
    // itself misses.
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            size_t cell = static_cast<size_t>(z * kGrid + x);
            for (int e = binStart_[cell]; e < binStart_[cell + 1]; ++e) test(binEntries_[static_cast<size_t>(e)]);
        }
    return found;
}

}  // namespace engine
