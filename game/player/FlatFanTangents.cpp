#include "game/player/FlatFanTangents.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Brindle::Puffgrove {

using engine::Tangent;
using engine::Vec2;
using engine::Vec3;

namespace {

// One vertex's tangent from its summed terms, with the normal straight up: Gram-Schmidt leaves
// the horizontal part, normalised as Vec3::Normalized does it (a division by the length), up x
// tangent is (tangent.z, 0, -tangent.x), and where the UVs say nothing the tangent is the
// perpendicular the general pass falls back on for an up normal.
inline Tangent Finish(float ux, float uz, float vx, float vz) {
    // Every value is computed before it is chosen, so that the compiler may run the loops below
    // several vertices at a time.
    const float length = std::sqrt(ux * ux + uz * uz);
    const float nx = ux / length, nz = uz / length;
    const bool some = length > engine::kEpsilon && !(nx * nx + nz * nz < 0.5f);
    const float x = some ? nx : 0.0f;
    const float z = some ? nz : 1.0f;
    const float w = z * vx - x * vz < 0.0f ? -1.0f : 1.0f;
    return {x, 0.0f, z, w};
}

// Each triangle's share of the sums, from the edges of its vertices t + 1 and t + 2; whether a
// face points down. The pointers are distinct arrays, which lets the compiler run the loop
// several triangles at a time.
bool TriangleTerms(size_t m, const float* __restrict ex, const float* __restrict ez, const float* __restrict d1x,
                   const float* __restrict d1y, const float* __restrict d2x, const float* __restrict d2y,
                   const float* __restrict r, float* __restrict sx, float* __restrict sz, float* __restrict tx,
                   float* __restrict tz) {
    int down = 0;
    for (size_t t = 0; t < m; ++t) {
        const float e1x = ex[t + 1], e1z = ez[t + 1], e2x = ex[t + 2], e2z = ez[t + 2];
        down |= e1z * e2x - e1x * e2z < 0.0f;
        sx[t] = (e1x * d2y[t] - e2x * d1y[t]) * r[t];
        sz[t] = (e1z * d2y[t] - e2z * d1y[t]) * r[t];
        tx[t] = (e2x * d1x[t] - e1x * d2x[t]) * r[t];
        tz[t] = (e2z * d1x[t] - e1z * d2x[t]) * r[t];
    }
    return down != 0;
}

// Rim vertex k closes triangle k - 2 and opens triangle k - 1, whose terms are at k - 1 and k;
// zeros before the first and after the last stand for the triangles that are not there. The
// centre belongs to every triangle: its sums run in triangle order, as the general pass adds
// them, in the same loop so that their chain of additions overlaps the rim's work.
Tangent FanTangents(size_t rim, const float* __restrict sx, const float* __restrict sz, const float* __restrict tx,
                    const float* __restrict tz, Tangent* __restrict out) {
    float ux = 0, uz = 0, vx = 0, vz = 0;
    for (size_t k = 1; k < rim; ++k) {
        out[k] = Finish(sx[k - 1] + sx[k], sz[k - 1] + sz[k], tx[k - 1] + tx[k], tz[k - 1] + tz[k]);
        ux += sx[k];
        uz += sz[k];
        vx += tx[k];
        vz += tz[k];
    }
    return Finish(ux, uz, vx, vz);
}

// Working arrays, per vertex: the edges from the centre in x and z, and each triangle's share of
// the tangent (s) and bitangent (t) sums at its index + 1, between a zero for the triangle before
// the first and one for the triangle after the last. One set serves every fan: fans are computed
// one at a time, and a set for each would only spread a frame's fans over more of the cache.
struct Scratch {
    std::vector<float> ex, ez, sx, sz, tx, tz;
};

// The set, with room for a fan of `vertices` vertices (and at least the two terms around no
// triangle).
Scratch& SharedFor(size_t vertices) {
    static thread_local Scratch s;
    const size_t n = std::max<size_t>(vertices, 2);
    if (s.ex.size() < n)
        for (auto* v : {&s.ex, &s.ez, &s.sx, &s.sz, &s.tx, &s.tz}) v->resize(n);
    return s;
}

}  // namespace

void FlatFanTangents::Reserve(size_t vertices) {
    for (auto* v : {&d1x_, &d1y_, &d2x_, &d2y_, &r_}) v->reserve(vertices);
    SharedFor(vertices);
}

void FlatFanTangents::SetUp(std::span<const Vec2> uv, size_t fanTriangles) {
    vertexCount_ = uv.size();
    // Triangle t uses vertices t + 1 and t + 2.
    triangles_ = vertexCount_ >= 2 ? std::min(fanTriangles, vertexCount_ - 2) : 0;
    for (auto* v : {&d1x_, &d1y_, &d2x_, &d2y_, &r_}) v->assign(triangles_, 0.0f);
    SharedFor(vertexCount_);
    for (size_t t = 0; t < triangles_; ++t) {
        const Vec2 d1 = uv[t + 1] - uv[0], d2 = uv[t + 2] - uv[0];
        const float det = d1.x * d2.y - d2.x * d1.y;
        d1x_[t] = d1.x;
        d1y_[t] = d1.y;
        d2x_[t] = d2.x;
        d2y_[t] = d2.y;
        r_[t] = std::fabs(det) < 1e-12f ? 0.0f : 1.0f / det;
    }
}

bool FlatFanTangents::Compute(std::span<const Vec3> vertices, std::span<Tangent> out) {
    assert(vertices.size() >= vertexCount_ && out.size() >= vertexCount_);
    if (vertexCount_ == 0) return true;
    const size_t m = triangles_;
    // The passes below run over separate arrays of floats; the edges from the centre are
    // gathered into them first.
    Scratch& s = SharedFor(vertexCount_);
    const size_t rim = std::min(m + 2, vertexCount_);
    const Vec3 o = vertices[0];
    for (size_t k = 1; k < rim; ++k) {
        s.ex[k] = vertices[k].x - o.x;
        s.ez[k] = vertices[k].z - o.z;
    }
    if (TriangleTerms(m, s.ex.data(), s.ez.data(), d1x_.data(), d1y_.data(), d2x_.data(), d2y_.data(), r_.data(),
                      s.sx.data() + 1, s.sz.data() + 1, s.tx.data() + 1, s.tz.data() + 1))
        return false;
    for (auto* v : {&s.sx, &s.sz, &s.tx, &s.tz}) (*v)[0] = (*v)[m + 1] = 0.0f;
    out[0] = FanTangents(rim, s.sx.data(), s.sz.data(), s.tx.data(), s.tz.data(), out.data());
    // Vertices past the fan's last triangle belong to none.
    for (size_t k = std::max<size_t>(rim, 1); k < vertexCount_; ++k) out[k] = Finish(0, 0, 0, 0);
    return true;
}

}  // namespace Brindle::Puffgrove
