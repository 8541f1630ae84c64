#pragma once
// Many rays from one origin against one set of candidate colliders, as a vision cone or a disc
// casts them. The candidates come from a single broadphase query over the fan's bounds.
//
// Level fans (every ray horizontal) meet upright boxes (walls: a box whose up axis is world up)
// in a plane: such a box is a rectangle seen from the origin under an angle, and the fan's arc is
// split into sectors, each listing only the upright boxes that reach into it, nearest first. A
// ray then tries the boxes of its own sector and stops as soon as the next one cannot be closer
// than the hit it has; the slab test it runs is the general box test with the vertical slab,
// which a level ray never crosses, decided once per box. Every other candidate (tilted boxes,
// balls, capsules, or any collider when a ray is not level) is tried by every ray whose
// direction its bounding ball lies in, nearest first. The answers are those of the exact tests
// of RayIntersection.h, ray by ray.
//
// Begin() forgets the previous candidates but keeps their storage, so a fan no more crowded than
// an earlier one allocates nothing.

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RayIntersection.h"

#include <span>
#include <vector>

namespace engine {

class RayFan {
public:
    // `directions` unit length (or zero); they set the arc the candidates are sorted into.
    void Begin(Vec3 origin, float maxLength, std::span<const Vec3> directions);
    // Ignores a collider the origin is inside (no ray from here can hit it), out of reach, or
    // outside the fan's arc.
    void Add(PhysicsCollider& collider);
    // Call once after the last Add and before the first Cast.
    void Finish();
    // `direction` must be one of the unit directions given to Begin (or any unit direction when
    // the fan is not level). Null when nothing is hit within the fan's length.
    PhysicsCollider* Cast(Vec3 direction, RayIntersection& hit) const;

    int CandidateCount() const { return static_cast<int>(walls_.size() + others_.size()); }

private:
    // An upright box as a level ray sees it, in the box's frame: the two horizontal axes (x, z
    // of axis[0] and axis[2]) and the slab distances from the origin along them.
    struct Wall {
        float nearest;  // no point of the box is closer to the origin than this
        float ax, az, bx, bz;
        float lo0, hi0, lo2, hi2;  // -h - o and h - o on axis 0 and axis 2
        int firstSector, lastSector;  // last < first: round the end of a whole circle
        PhysicsCollider* collider;
    };
    struct Other {
        float nearest;
        float cone;  // a ray along d can only touch its ball when Dot(d, toCenter) >= cone
        Vec3 toCenter;
        Vec3 localOrigin;  // boxes: the origin in the box's frame
        PhysicsCollider* collider;
    };

    void AddWall(PhysicsCollider& collider, Vec3 localOrigin);
    int Sector(float pseudoAngle) const;
    bool CastWalls(Vec3 direction, float& bestDistance, PhysicsCollider*& best, RayIntersection& hit) const;

    Vec3 origin_;
    float maxLength_ = 0;
    bool level_ = false;
    // The fan's arc in pseudo-angles (see PseudoAngle in RayFan.cpp): from arcStart_ over arcSpan_.
    float arcStart_ = 0, arcSpan_ = 4;
    float sectorScale_ = 8;  // sectors per pseudo-angle unit
    std::vector<Wall> walls_;
    std::vector<Other> others_;
    // Each sector's walls (indices into walls_, nearest first) from sectorStart_[s] up to
    // sectorStart_[s + 1].
    std::vector<int> sectorStart_;
    std::vector<int> sectorWalls_;
};

}  // namespace engine
