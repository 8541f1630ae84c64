#include "engine/physics/SolidOverlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Squared distance from p to the box of half extents h about the origin, axes aligned.
float BoxDistanceSquared(Vec3 p, Vec3 h) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float v = std::fabs(p[i]) - h[i];
        if (v > 0.0f) sum += v * v;
    }
    return sum;
}

// Whether the segment p0..p1 meets the box of half extents h about the origin, axes aligned.
bool SegmentMeetsBox(Vec3 p0, Vec3 p1, Vec3 h) {
    Vec3 d = p1 - p0;
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (std::fabs(p0[i]) > h[i]) return false;
            continue;
        }
        float ta = (-h[i] - p0[i]) / d[i], tb = (h[i] - p0[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

float SegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    // The closest points of the two lines, clamped to the segments in turn.
    const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 0.0f && e <= 0.0f) return r.SqrLength();
    if (a <= 0.0f) {
        t = Clamp01(f / e);
    } else {
        const float c = Vec3::Dot(d1, r);
        if (e <= 0.0f) {
            s = Clamp01(-c / a);
        } else {
            const float b = Vec3::Dot(d1, d2), denom = a * e - b * b;
            s = denom > 0.0f ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).SqrLength();
}

bool Overlaps(const Capsule& a, const Capsule& b) {
    const float r = a.radius + b.radius;
    return SegmentDistanceSquared(a.a, a.b, b.a, b.b) <= r * r;
}

bool Overlaps(const Capsule& capsule, const OrientedBox& box) {
    // In the box's frame. The nearest points of a segment and a box it misses are an end of the
    // segment and the box, or the segment and an edge of the box.
    const Vec3 p0 = box.ToLocal(capsule.a), p1 = box.ToLocal(capsule.b);
    const Vec3& h = box.halfExtents;
    if (SegmentMeetsBox(p0, p1, h)) return true;
    const float r2 = capsule.radius * capsule.radius;
    if (BoxDistanceSquared(p0, h) <= r2 || BoxDistanceSquared(p1, h) <= r2) return true;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int k = 0; k < 4; ++k) {
            Vec3 e0, e1;
            e0[axis] = -h[axis];
            e1[axis] = h[axis];
            e0[u] = e1[u] = (k & 1) ? h[u] : -h[u];
            e0[v] = e1[v] = (k & 2) ? h[v] : -h[v];
            if (SegmentDistanceSquared(p0, p1, e0, e1) <= r2) return true;
        }
    }
    return false;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes: the faces of each box and the cross products of their edges. The small
    // term keeps nearly parallel edges, whose cross products are nearly zero, from separating
    // boxes by rounding alone.
    constexpr float kParallel = 1e-6f;
    float rot[3][3], absRot[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rot[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
            absRot[i][j] = std::fabs(rot[i][j]) + kParallel;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
    const Vec3& ha = a.halfExtents;
    const Vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float rb = hb.x * absRot[i][0] + hb.y * absRot[i][1] + hb.z * absRot[i][2];
        if (std::fabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha.x * absRot[0][j] + ha.y * absRot[1][j] + ha.z * absRot[2][j];
        float tj = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
        if (std::fabs(tj) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ha[i1] * absRot[i2][j] + ha[i2] * absRot[i1][j];
            float rb = hb[j1] * absRot[i][j2] + hb[j2] * absRot[i][j1];
            float tl = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace engine
