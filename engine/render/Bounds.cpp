#include "engine/render/Bounds.h"

#include "engine/math/Float4.h"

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
    // Arvo's method: the new extents are the absolute matrix applied to the old ones. Column by
    // column in registers, in MultiplyPoint's order of sums, so the box is the same to the bit;
    // the last lane of the centre is MultiplyPoint's w.
    const Float4 a0 = LoadFloat4(m.m), a1 = LoadFloat4(m.m + 4), a2 = LoadFloat4(m.m + 8), a3 = LoadFloat4(m.m + 12);
    const Float4 c = a0 * center.x + a1 * center.y + a2 * center.z + a3;
    const Float4 e = Abs(a0) * extents.x + Abs(a1) * extents.y + Abs(a2) * extents.z;
    Bounds out;
    const float w = c[3];
    out.center = std::fabs(w) > kEpsilon && w != 1.0f ? Vec3{c[0] / w, c[1] / w, c[2] / w} : Vec3{c[0], c[1], c[2]};
    out.extents = {e[0], e[1], e[2]};
    return out;
}

}  // namespace engine
