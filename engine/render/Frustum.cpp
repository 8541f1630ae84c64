#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Gribb-Hartmann: each plane is the last row of the clip matrix plus or minus another row.
    auto row = [&](int r) { return Vec3{m.At(r, 0), m.At(r, 1), m.At(r, 2)}; };
    Vec3 r3 = row(3);
    float w3 = m.At(3, 3);
    for (int i = 0; i < 3; ++i) {
        Vec3 ri = row(i);
        float wi = m.At(i, 3);
        planes[i * 2] = {r3 + ri, w3 + wi, {}};
        planes[i * 2 + 1] = {r3 - ri, w3 - wi, {}};
    }
    for (Plane& p : planes) {
        float len = p.n.Length();
        if (len > 0) {
            p.n = p.n / len;
            p.d /= len;
        }
        p.absN = {std::fabs(p.n.x), std::fabs(p.n.y), std::fabs(p.n.z)};
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Plane& p : planes) {
        float reach = p.absN.x * b.extents.x + p.absN.y * b.extents.y + p.absN.z * b.extents.z;
        if (Vec3::Dot(p.n, b.center) + p.d + reach < 0) return false;
    }
    return true;
}

bool Frustum::Contains(Vec3 point) const {
    for (const Plane& p : planes)
        if (Vec3::Dot(p.n, point) + p.d < 0) return false;
    return true;
}

}  // namespace engine
