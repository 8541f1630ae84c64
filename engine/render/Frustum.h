#pragma once
// The six planes of a camera's view volume, for deciding what is on screen.

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

namespace engine {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);
    // Conservative: a box near a corner of the volume may count as inside though it is not.
    bool Intersects(const Bounds& worldBounds) const;
    bool Contains(Vec3 point) const;

private:
    // Inside where dot(n, p) + d >= 0; absN is n with each component made positive, for the
    // reach of a box's extents along n.
    struct Plane { Vec3 n; float d = 0; Vec3 absN; };
    Plane planes[6];
    // The same planes by component, four planes to a register; the last two lanes hold planes
    // that pass everything (all zero), so a box is tested against all six in two rounds.
    struct Lanes { float nx[4], ny[4], nz[4], d[4], ax[4], ay[4], az[4]; };
    Lanes lanes_[2] = {};
};

}  // namespace engine
