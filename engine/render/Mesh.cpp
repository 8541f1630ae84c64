#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

template <typename T>
void CopyInto(std::vector<T>& dst, std::span<const T> src) {
    dst.assign(src.begin(), src.end());
}

Vec3 AnyPerpendicular(Vec3 n) {
    Vec3 axis = std::fabs(n.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    return Vec3::Cross(axis, n).Normalized();
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::string n) : name_(std::move(n)), id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& o)
    : Asset(o), name_(o.name_), vertices_(o.vertices_), triangles_(o.triangles_), uvs_(o.uvs_), normals_(o.normals_),
      tangents_(o.tangents_), colors_(o.colors_), bounds_(o.bounds_), dynamic_(o.dynamic_), id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name_ = o.name_;
    vertices_ = o.vertices_;
    triangles_ = o.triangles_;
    uvs_ = o.uvs_;
    normals_ = o.normals_;
    tangents_ = o.tangents_;
    colors_ = o.colors_;
    bounds_ = o.bounds_;
    dynamic_ = o.dynamic_;
    ++version_;
    return *this;
}

void Mesh::SetVertices(std::span<const Vec3> v) { CopyInto(vertices_, v); ++version_; }

bool Mesh::SetTriangles(std::span<const int> t) {
    if (t.size() % 3 != 0) return false;
    const int n = VertexCount();
    for (int index : t)
        if (index < 0 || index >= n) return false;
    CopyInto(triangles_, t);
    ++version_;
    return true;
}

void Mesh::SetUVs(std::span<const Vec2> uv) { CopyInto(uvs_, uv); ++version_; }
void Mesh::SetNormals(std::span<const Vec3> n) { CopyInto(normals_, n); ++version_; }
void Mesh::SetTangents(std::span<const Tangent> t) { CopyInto(tangents_, t); ++version_; }
void Mesh::SetColors(std::span<const Color> c) { CopyInto(colors_, c); ++version_; }

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uvs_.clear();
    normals_.clear();
    tangents_.clear();
    colors_.clear();
    bounds_ = Bounds();
    ++version_;
}

void Mesh::SetLowDetail(std::shared_ptr<const Mesh> coarse, float radiusPixels) {
    lowDetail_ = std::move(coarse);
    lowDetailVersion_ = version_;
    lowDetailPixels_ = radiusPixels;
}

bool Mesh::IndicesValid() const {
    const int n = VertexCount();
    return std::all_of(triangles_.begin(), triangles_.end(), [n](int i) { return i >= 0 && i < n; });
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vec3::Zero());
    if (!IndicesValid()) return;
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Unnormalised cross product: its length is twice the area, which weights the average.
        Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    for (Vec3& n : normals_) {
        float len = n.Length();
        n = len > 1e-12f ? n / len : Vec3::Up();
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateTangents() {
    const size_t n = vertices_.size();
    if (normals_.size() != n) RecalculateNormals();
    tangents_.assign(n, Tangent{});
    std::vector<Vec3> tan(n, Vec3::Zero()), bitan(n, Vec3::Zero());
    if (uvs_.size() == n && IndicesValid()) {
        for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
            int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
            Vec3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
            Vec2 d1 = uvs_[b] - uvs_[a], d2 = uvs_[c] - uvs_[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            Vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
            Vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
            for (int i : {a, b, c}) {
                tan[i] += sdir;
                bitan[i] += tdir;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Vec3 nrm = normals_[i];
        // Gram-Schmidt against the normal; fall back to any perpendicular where UVs say nothing.
        Vec3 t = (tan[i] - nrm * Vec3::Dot(nrm, tan[i])).Normalized();
        if (t.SqrLength() < 0.5f) t = AnyPerpendicular(nrm);
        float w = Vec3::Dot(Vec3::Cross(nrm, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = {t.x, t.y, t.z, w};
    }
    ++version_;
}

}  // namespace engine
