/*
 * Stores mesh arrays on the CPU and derives normals, tangents and bounds from them. Edits to the
 * arrays raise version_, and that one counter decides whether lazily made tangents are stale and
 * whether the low-detail mesh still matches. Vertices have to be set before triangles, since the
 * indices are checked against the vertex count of that moment. Bounds stand apart: they change on
 * request, on copying or in Clear, and recalculating them does not raise version_.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Ids start at 1, and the atomic increment keeps them distinct when meshes are built on several
// threads.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

template <typename T>
void CopyInto(std::vector<T>& dst, std::span<const T> src) {
    // src must not view dst itself, because assign may overwrite or free the elements it is still
    // reading.
    dst.assign(src.begin(), src.end());
}

Vec3 AnyPerpendicular(Vec3 n) {
    // Crossing with up degenerates when n is nearly vertical, so such normals use right instead: n
    // = (0, 1, 0) gives (0, 0, 1).
    Vec3 axis = std::fabs(n.y) < 0.99f ? Vec3::Up() : Vec3::Right();
    return Vec3::Cross(axis, n).Normalized();
}

// The passes behind RecalculateNormals and RecalculateTangents, on the data they are given, so
// that tangents worked out on read are those an explicit pass would make. `valid` says every
// index is inside the vertex array.

// Zeros when the indices are not valid.
void SmoothNormals(const std::vector<Vec3>& vertices, const std::vector<int>& triangles, bool valid,
                   std::vector<Vec3>& normals) {
    normals.assign(vertices.size(), Vec3::Zero());
    if (!valid) return;
    // Testing t + 2 skips an incomplete last triple and cannot underflow on an empty list, as
    // size() - 2 would.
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
        // Vertices without a face, or whose faces cancel out, have no direction to normalise and
        // get up instead of a division by zero.
        n = len > 1e-12f ? n / len : Vec3::Up();
    }
}

// Needs one normal per vertex.
void TangentsAlongU(const std::vector<Vec3>& vertices, const std::vector<int>& triangles, const std::vector<Vec2>& uvs,
                    const std::vector<Vec3>& normals, bool valid, std::vector<Tangent>& tangents) {
    const size_t n = vertices.size();
    tangents.assign(n, Tangent{});
    std::vector<Vec3> tan(n, Vec3::Zero()), bitan(n, Vec3::Zero());
    // Without one UV per vertex the sums stay zero, so the loop below falls back to a
    // perpendicular everywhere.
    if (uvs.size() == n && valid) {
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // det is twice the signed UV area; near zero the UVs collapse to a line or point and
            // define no direction of u.
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            // Solves e1 = d1.x * sdir + d1.y * tdir and the same for e2. With d1 = (1, 0) and d2 =
            // (1, 1), det is 1, sdir is e1 and tdir is e2 - e1.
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
        // A unit vector has squared length 1, so a value under 0.5 means the projection left no
        // usable direction.
        if (t.SqrLength() < 0.5f) t = AnyPerpendicular(nrm);
        // Mirrored UVs put the summed bitangent opposite cross(normal, tangent), giving -1; a zero
        // sum gives +1.
        float w = Vec3::Dot(Vec3::Cross(nrm, t), bitan[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::string n) : name_(std::move(n)), id_(NextMeshId()) {}

// Reading o.Tangents() first brings a following source up to date, so the copy can mark its
// tangents current. The copy's version_ starts afresh at 1 and is declared before
// tangentsVersion_, so it is already set when read here.
Mesh::Mesh(const Mesh& o)
    : Asset(o), name_(o.name_), vertices_(o.vertices_), triangles_(o.triangles_), uvs_(o.uvs_), normals_(o.normals_),
      tangents_(o.Tangents()), colors_(o.colors_), bounds_(o.bounds_), dynamic_(o.dynamic_), id_(NextMeshId()),
      tangentsFollow_(o.tangentsFollow_), tangentsVersion_(version_) {}

// Keeps this mesh's own id_, so caches see the same mesh with a newer version. The increment must
// come before tangentsVersion_ is set, or following tangents would be worked out again on the next
// read.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name_ = o.name_;
    vertices_ = o.vertices_;
    triangles_ = o.triangles_;
    uvs_ = o.uvs_;
    normals_ = o.normals_;
    tangents_ = o.Tangents();
    colors_ = o.colors_;
    bounds_ = o.bounds_;
    dynamic_ = o.dynamic_;
    ++version_;
    tangentsFollow_ = o.tangentsFollow_;
    tangentsVersion_ = version_;
    return *this;
}

// Triangles and bounds stay as they were: a shorter array can leave old indices out of range,
// which IndicesValid reports.
void Mesh::SetVertices(std::span<const Vec3> v) { CopyInto(vertices_, v); ++version_; }

// All checks run before the copy, so a refused list changes neither the triangles nor the version.
// An empty list passes and removes all triangles.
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
void Mesh::SetTangents(std::span<const Tangent> t) {
    CopyInto(tangents_, t);
    // Still following, the next read would overwrite the tangents just given.
    tangentsFollow_ = false;
    ++version_;
}
void Mesh::SetColors(std::span<const Color> c) { CopyInto(colors_, c); ++version_; }

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uvs_.clear();
    normals_.clear();
    tangents_.clear();
    tangentsFollow_ = false;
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
    SmoothNormals(vertices_, triangles_, IndicesValid(), normals_);
    // The normals are rewritten even when the indices are out of range (to zeros): renderers and
    // tangents that follow the mesh must see that too.
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = Vec3::Min(lo, v);
        hi = Vec3::Max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateTangents() {
    // Missing normals are stored in the mesh here, unlike in WorkOutTangents, which keeps them in
    // a local array.
    if (normals_.size() != vertices_.size()) RecalculateNormals();
    TangentsAlongU(vertices_, triangles_, uvs_, normals_, IndicesValid(), tangents_);
    tangentsFollow_ = false;
    ++version_;
}

void Mesh::FollowTangents() {
    if (tangentsFollow_) return;
    tangentsFollow_ = true;
    // The tangents read from now on may differ from those held.
    ++version_;
}

// Runs inside a const read, so it writes just the mutable tangent members and leaves version_
// alone; raising it would make the result stale at once.
void Mesh::WorkOutTangents() const {
    const bool valid = IndicesValid();
    if (normals_.size() == vertices_.size()) {
        TangentsAlongU(vertices_, triangles_, uvs_, normals_, valid, tangents_);
    } else {
        std::vector<Vec3> normals;
        SmoothNormals(vertices_, triangles_, valid, normals);
        TangentsAlongU(vertices_, triangles_, uvs_, normals, valid, tangents_);
    }
    tangentsVersion_ = version_;
}

}  // namespace engine
