#pragma once
// Many rays from one origin against one set of candidate colliders, as a vision cone or a disc
// casts them. The candidates come from a single broadphase query; each ray then looks only at
// the candidates whose bounding ball lies in its direction, nearest first, and stops as soon as
// the next candidate cannot be closer than the hit it already has.
//
// Begin() forgets the previous candidates but keeps their storage, so a fan of the same size
// allocates nothing after the first.

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/RayIntersection.h"

#include <vector>

namespace engine {

class RayFan {
public:
    void Begin(Vec3 origin, float maxLength);
    // Ignores a collider the origin is inside (no ray from here can hit it) or out of reach.
    void Add(const PhysicsCollider& collider);
    // Call once after the last Add and before the first Cast.
    void Finish();
    // `direction` must be unit length. Null when nothing is hit within the fan's length.
    const PhysicsCollider* Cast(Vec3 direction, RayIntersection& hit) const;

    int CandidateCount() const { return static_cast<int>(candidates_.size()); }

private:
    struct Candidate {
        float nearest;   // no point of the collider is closer to the origin than this
        float cone;      // a ray along d can only touch its ball when Dot(d, toCenter) >= cone
        Vec3 toCenter;
        Vec3 localOrigin;  // boxes: the origin in the box's frame
        const PhysicsCollider* collider;
    };

    Vec3 origin_;
    float maxLength_ = 0;
    std::vector<Candidate> candidates_;
};

}  // namespace engine
