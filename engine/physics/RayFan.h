#pragma once
// Many rays from one origin against one set of candidate colliders, as a vision cone or a disc
// casts them. The candidates come from one query over the fan's bounds, nearest first where the
// caller can (see Covered).
//
// Level fans (every ray horizontal) meet upright boxes (walls: a box whose up axis is world up)
// in a plane: such a box is a rectangle seen from the origin under an angle. The fan's arc is
// split into sectors (about one per ray), and each wall, as it is added, is run at once over the
// rays of the sectors between its two outline corners only, passing over a ray whose hit so far
// is nearer than the wall can be; the slab test it runs is the general box test with the
// vertical slab, which a level ray never crosses, decided once per box. So every ray always
// knows its nearest wall so far, which is what Covered answers from. Other candidates (tilted
// boxes, balls, capsules) are sorted into sectors by their bounding balls, nearest first, and
// left out of a sector whose rays all stop at walls short of them; a ray tries those of its own
// sector after its wall answer. When a fan is not level, every ray tries every candidate whose
// bounding ball lies in its direction, nearest first. The answers are those of the exact tests
// of RayIntersection.h, ray by ray, whatever order the candidates come in.
//
// Begin() forgets the previous candidates but keeps their storage, so a fan no more crowded than
// an earlier one allocates nothing.

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RayIntersection.h"

#include <cmath>
#include <span>
#include <vector>

namespace engine {

class RayFan {
public:
    // The fan's rays go along `directions`, each made unit length as Vec3::Normalized makes it
    // (a zero or tiny one casts nothing); they set the arc the candidates are sorted into.
    void Begin(Vec3 origin, float maxLength, std::span<const Vec3> directions);
    // The bounds of the origin and every ray's end at the fan's length.
    const Aabb& Reach() const { return reach_; }
    // Ignores a collider the origin is inside (no ray from here can hit it), out of reach, or
    // outside the fan's arc.
    void Add(PhysicsCollider& collider);
    // Call once after the last Add and before CastEach.
    void Finish();
    // Every ray's answer in turn: `answer(ray, direction, collider, hit)` with the nearest
    // collider the ray enters within the fan's length, or null (always for a zero direction).
    // The fan's lists are read once, so that what `answer` writes cannot make every ray read
    // them again. Without `kNormals`, a wall's hit leaves the normal unset.
    template <bool kNormals = true, class Answer>
    void CastEach(Answer&& answer) const;

    // Whether every ray is sure to stop, at a wall added so far, short of `distance` (always
    // false for a fan that is not level): nothing no nearer than that can change an answer.
    bool Covered(float distance) const;
    // Whether every ray of a level fan that could reach into these bounds stops, at a wall added
    // so far, short of them (false for bounds close to the origin or seen under a half turn or
    // more): nothing wholly inside them can change an answer.
    bool Hidden(const Aabb& bounds) const;

    // Whether no ray of the fan can reach into these bounds: outside the wedge of a level fan
    // narrower than a half turn, or farther on the floor's plane than the fan's length from a
    // level fan's origin.
    bool Misses(const Aabb& bounds) const;

    // Room for fans over this many colliders, so that casting them allocates nothing (but for
    // a fan whose near balls and capsules reach very many sectors each); grows by doubling, so a
    // world made collider by collider reallocates rarely.
    void Reserve(size_t colliders);

    int CandidateCount() const { return static_cast<int>(walls_.size() + others_.size()); }

private:
    // An upright box as a level ray sees it, in the box's frame: the two horizontal axes
    // (axis[0] and axis[2], whose y is zero but may be signed) and the slab distances from the
    // origin along them.
    struct Wall {
        float nearest;  // no point of the box is closer to the origin than this
        float ax, az, bx, bz;
        float ay, by;
        float lo0, hi0, lo2, hi2;  // -h - o and h - o on axis 0 and axis 2
        int firstSector, lastSector;  // last < first: round the end of a whole circle
        PhysicsCollider* collider;
    };
    struct Other {
        float nearest;
        float cone;  // a ray along d can only touch its ball when Dot(d, toCenter) >= cone
        Vec3 toCenter;
        Vec3 localOrigin;  // boxes: the origin in the box's frame
        int firstSector, lastSector;
        PhysicsCollider* collider;
        bool levelForm = false;  // a Standing capsule in a level fan
        LevelCapsuleRays level;
    };
    // Candidates by sector: the indices of those reaching into sector s, nearest first, are
    // index[start[s]] up to index[start[s + 1]].
    struct Sectors {
        std::vector<int> start;
        std::vector<int> index;
        void Fill(const std::vector<Other>& items, const std::vector<float>& shadow);
    };

    // Records the wall and runs it over the rays of its sectors at once.
    void AddWall(PhysicsCollider& collider, Vec3 localOrigin);
    void CastWall(size_t wall);
    // The sectors of the arc under which a rectangle is seen from the origin, which lies outside
    // it: the rectangle spans lo0..hi0 along the level axis (ax, az) and lo2..hi2 along (bx, bz),
    // measured from the origin. False when the arc misses the fan.
    bool RectangleSectors(float ax, float az, float bx, float bz, float lo0, float hi0, float lo2, float hi2,
                          int& first, int& last) const;
    // Whether every ray of sectors first..last (round the end when last < first) stops at a wall
    // short of `distance`.
    bool Shadowed(int first, int last, float distance) const;
    int Sector(float relative) const;
    // The sectors an arc of `width` from pseudo-angle `from` reaches; false when it misses the fan.
    bool SectorRange(float from, float width, int& first, int& last) const;
    // Whether bounds lie wholly outside the wedge of a level fan narrower than a half turn.
    bool OutsideWedge(const Aabb& bounds) const;
    void CastOther(const Other& c, Vec3 direction, float& bestDistance, PhysicsCollider*& best,
                   RayIntersection& hit) const;

    // The rays' unit directions, a component per list, and their pseudo-angles; the bounds of
    // their ends.
    void Normalize(std::span<const Vec3> directions);
    // Ray `ray`'s unit direction (or zero).
    Vec3 Direction(size_t ray) const { return {dirX_[ray], dirY_[ray], dirZ_[ray]}; }
    // Ray `ray` against the candidates that are no walls, after its wall answer.
    PhysicsCollider* CastOthers(size_t ray, float& bestDistance, PhysicsCollider* best, RayIntersection& hit) const;

    Vec3 origin_;
    float maxLength_ = 0;
    bool level_ = false;
    std::vector<float> dirX_, dirY_, dirZ_;
    Aabb reach_;
    // The fan's arc in pseudo-angles (see PseudoAngle in RayFan.cpp): from arcStart_ over arcSpan_,
    // in sectorCount_ sectors.
    float arcStart_ = 0, arcSpan_ = 4;
    int sectorCount_ = 1;
    float sectorScale_ = 0.25f;  // sectors per pseudo-angle unit
    std::vector<float> rayAngles_;
    std::vector<float> rayTurns_;  // from the first ray with a direction, in pseudo-angles
    // A level fan under a half turn: the (x, z) of its first and last ray counter-clockwise.
    bool wedge_ = false;
    float wedgeLo_[2] = {1, 0}, wedgeHi_[2] = {1, 0};
    std::vector<int> raySectors_;  // -1 for a zero direction
    // The rays of sector s are rayOrder_[k] for k from rayStart_[s] up to rayStart_[s + 1];
    // when every ray has a sector no lower (rayTurn_ 1) or no higher (-1) than the one before,
    // they are rays k or last - k instead, and rayOrder_ is not kept.
    std::vector<int> rayStart_;
    std::vector<int> rayOrder_;
    int rayTurn_ = 0;
    // The rays with a sector in sector order ("slots": slot k is ray k, last - k or rayOrder_[k]
    // as rayTurn_ says), so that a wall's rays are one run of slots, cast a block at a time;
    // the directions are padded with zero ones, which meet nothing, to whole blocks.
    std::vector<float> slotX_, slotZ_;
    std::vector<int> raySlot_;  // ray -> slot, kept when rayTurn_ is 0
    // A slot's nearest wall so far: its distance, and the face it enters as
    // wall * 4 + 2 * (axis 2 rather than 0) + (the direction's component along it > 0), or -1.
    std::vector<float> slotDistance_;
    std::vector<int> slotFace_;
    // Per sector, kept up as walls are added: its rays' farthest wall answer so far, -infinity
    // when no ray falls in it.
    std::vector<float> shadow_;
    // The least of the sectors' shadows.
    float nearestShadow_ = 0;
    // A sector whose shadow last kept Covered from answering true: the likeliest to do so again.
    mutable size_t uncovered_ = 0;
    std::vector<Wall> walls_;
    std::vector<Other> others_;
    Sectors otherSectors_;
};

template <bool kNormals, class Answer>
void RayFan::CastEach(Answer&& answer) const {
    const size_t count = dirX_.size();
    const float* const xs = dirX_.data();
    const float* const ys = dirY_.data();
    const float* const zs = dirZ_.data();
    RayIntersection hit;
    if (!level_) {
        for (size_t i = 0; i < count; ++i) {
            float bestDistance = maxLength_;
            answer(i, Vec3{xs[i], ys[i], zs[i]}, CastOthers(i, bestDistance, nullptr, hit), hit);
        }
        return;
    }
    const int* const sectors = raySectors_.data();
    const float* const distances = slotDistance_.data();
    const int* const faces = slotFace_.data();
    const int* const slots = raySlot_.data();
    const Wall* const walls = walls_.data();
    const int* const others = otherSectors_.start.data();
    // The slot of each ray, chosen once for the whole fan rather than ray by ray.
    auto each = [&](auto slotOf) {
        for (size_t i = 0; i < count; ++i) {
            const Vec3 direction{xs[i], ys[i], zs[i]};
            const int sector = sectors[i];
            if (sector < 0) {
                answer(i, direction, nullptr, hit);
                continue;
            }
            const size_t slot = slotOf(i);
            const int face = faces[slot];
            PhysicsCollider* best = nullptr;
            float bestDistance = distances[slot];
            if (face >= 0) {
                const Wall& w = walls[face >> 2];
                best = w.collider;
                hit.distance = bestDistance;
                if constexpr (kNormals) {
                    const Vec3 axis = (face & 2) == 0 ? Vec3{w.ax, w.ay, w.az} : Vec3{w.bx, w.by, w.bz};
                    hit.normal = (face & 1) != 0 ? -axis : axis;
                }
            }
            if (others[sector] != others[sector + 1]) best = CastOthers(i, bestDistance, best, hit);
            answer(i, direction, best, hit);
        }
    };
    const size_t last = count - 1;
    if (rayTurn_ > 0) {
        each([](size_t i) { return i; });
    } else if (rayTurn_ < 0) {
        each([last](size_t i) { return last - i; });
    } else {
        each([slots](size_t i) { return static_cast<size_t>(slots[i]); });
    }
}

}  // namespace engine
