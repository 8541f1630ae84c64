#include "engine/render/Frustum.h"

#include "engine/math/Float4.h"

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
    for (int i = 0; i < 6; ++i) {
        Lanes& l = lanes_[i / 4];
        const Plane& p = planes[i];
        const int k = i % 4;
        l.nx[k] = p.n.x, l.ny[k] = p.n.y, l.nz[k] = p.n.z, l.d[k] = p.d;
        l.ax[k] = p.absN.x, l.ay[k] = p.absN.y, l.az[k] = p.absN.z;
    }
}

bool Frustum::Intersects(const Bounds& b) const {
    // Four planes at a time, each lane summing as the scalar test would: the reach of the box
    // along the normal, then dot(n, centre) + d + reach < 0 puts the box wholly outside. Most
    // boxes culled are beside the view, which the first four planes tell.
    const Vec3 c = b.center, e = b.extents;
    for (const Lanes& l : lanes_) {
        const Float4 reach = LoadFloat4(l.ax) * e.x + LoadFloat4(l.ay) * e.y + LoadFloat4(l.az) * e.z;
        const Float4 dot = LoadFloat4(l.nx) * c.x + LoadFloat4(l.ny) * c.y + LoadFloat4(l.nz) * c.z;
        const Mask4 outside = dot + LoadFloat4(l.d) + reach < 0;
        if ((outside[0] | outside[1] | outside[2] | outside[3]) != 0) return false;
    }
    return true;
}

bool Frustum::Contains(Vec3 point) const {
    for (const Plane& p : planes)
        if (Vec3::Dot(p.n, point) + p.d < 0) return false;
    return true;
}

}  // namespace engine
