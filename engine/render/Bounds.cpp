#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vec3 p) {
    *this = FromMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(Vec3::Min(Min(), other.Min()), Vec3::Max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // Arvo's method: the new extents are the absolute matrix applied to the old ones.
    Bounds out;
    out.center = m.MultiplyPoint(center);
    for (int row = 0; row < 3; ++row) {
        out.extents[row] = std::fabs(m.At(row, 0)) * extents.x + std::fabs(m.At(row, 1)) * extents.y +
                           std::fabs(m.At(row, 2)) * extents.z;
    }
    return out;
}

}  // namespace engine
