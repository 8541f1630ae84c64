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

Mesh::Mesh() : id(NextMeshId()) {}

Mesh::Mesh(std::string n) : name(std::move(n)), id(NextMeshId()) {}

Mesh::Mesh(const Mesh& o)
    : Asset(o), name(o.name), vertices(o.vertices), triangles(o.triangles), uvs(o.uvs), normals(o.normals),
      tangents(o.tangents), colors(o.colors), bounds(o.bounds), dynamic(o.dynamic), id(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices = o.vertices;
    triangles = o.triangles;
    uvs = o.uvs;
    normals = o.normals;
    tangents = o.tangents;
    colors = o.colors;
    bounds = o.bounds;
    dynamic = o.dynamic;
    ++version;
    return *this;
}

void Mesh::SetVertices(std::span<const Vec3> v) { CopyInto(vertices, v); ++version; }

bool Mesh::SetTriangles(std::span<const int> t) {
    if (t.size() % 3 != 0) return false;
    const int n = VertexCount();
    for (int index : t)
        if (index < 0 || index >= n) return false;
    CopyInto(triangles, t);
    ++version;
    return true;
}

void Mesh::SetUVs(std::span<const Vec2> uv) { CopyInto(uvs, uv); ++version; }
void Mesh::SetNormals(std::span<const Vec3> n) { CopyInto(normals, n); ++version; }
void Mesh::SetTangents(std::span<const Tangent> t) { CopyInto(tangents, t); ++version; }
void Mesh::SetColors(std::span<const Color> c) { CopyInto(colors, c); ++version; }

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uvs.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    bounds = Bounds();
    ++version;
}

void Mesh::SetLowDetail(std::shared_ptr<const Mesh> coarse, float radiusPixels) {
    lowDetail = std::move(coarse);
    lowDetailVersion = version;
    lowDetailPixels = radiusPixels;
}

bool Mesh::IndicesValid() const {
    const int n = VertexCount();
    return std::all_of(triangles.begin(), triangles.end(), [n](int i) { return i >= 0 && i < n; });
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3::Zero());
    if (!IndicesValid()) return;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Unnormalised cross product: its length is twice the area, which weights the average.
        Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& n : normals) {
        float len = n.Length();
        n = len > 1e-12f ? n / len : Vec3::Up();
    }
    ++version;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateTangents() {
    const size_t n = vertices.size();
    if (normals.size() != n) RecalculateNormals();
    tangents.assign(n, Tangent{});
    std::vector<Vec3> tan(n, Vec3::Zero()), bitan(n, Vec3::Zero());
    if (uvs.size() == n && IndicesValid()) {
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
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
        Vec3 nrm = normals[i];
        // Gram-Schmidt against the normal; fall back to any perpendicular where UVs say nothing.
        Vec3 t = (tan[i] - nrm * Vec3::Dot(nrm, tan[i])).Normalized();
        if (t.SqrLength() < 0.5f) t = AnyPerpendicular(nrm);
        float w = Vec3::Dot(Vec3::Cross(nrm, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
    ++version;
}

}  // namespace engine
