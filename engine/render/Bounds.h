#pragma once
// Axis-aligned box given by centre and extents (half size), as mesh and renderer bounds are reported.

#include "engine/math/Vector.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    bool Contains(Vec3 p) const;
    // Grows the box to hold `p`.
    void Encapsulate(Vec3 p);
    void Encapsulate(const Bounds& other);
    // The axis-aligned box around this box once transformed by `m` (affine).
    Bounds Transformed(const Mat4& m) const;
};

}  // namespace engine
