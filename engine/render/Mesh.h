#pragma once
// Triangle mesh as plain CPU data. Renderers keep their own GPU copy and refresh it when
// Version() changes, so building or editing a mesh never touches the graphics API and works
// the same with no window at all. As content, a mesh is named by a primitive ("primitives/Cube").

#include "engine/content/Asset.h"
#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Tangent with handedness in w (+1 or -1), the bitangent being cross(normal, tangent) * w.
struct Tangent {
    float x = 1, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Tangent&) const = default;
};

class Mesh : public Asset {
public:
    Mesh();
    explicit Mesh(std::string name);
    // A copy is a distinct mesh with its own identity (and so its own GPU copy).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) = delete;
    Mesh& operator=(Mesh&&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Data setters copy into the existing arrays, so a caller that keeps the element count
    // the same does not allocate. Every setter marks the mesh changed.
    void SetVertices(std::span<const Vec3> v);
    // Triangles are index triples, front faces clockwise when seen from the front. Returns
    // false and keeps the old list when an index points past the vertex array or the count
    // is not a multiple of three.
    bool SetTriangles(std::span<const int> t);
    void SetUVs(std::span<const Vec2> uv);
    void SetNormals(std::span<const Vec3> n);
    void SetTangents(std::span<const Tangent> t);
    // Per-vertex colours, white when empty.
    void SetColors(std::span<const Color> c);
    void Clear();

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    const std::vector<Vec2>& UVs() const { return uvs_; }
    const std::vector<Vec3>& Normals() const { return normals_; }
    // While tangents follow the mesh (see FollowTangents), the first read after a change works
    // them out, so the reference stays valid until the next change. A mesh is not to be read from
    // two threads at once while its tangents follow it.
    const std::vector<Tangent>& Tangents() const {
        if (tangentsFollow_ && tangentsVersion_ != version_) WorkOutTangents();
        return tangents_;
    }
    const std::vector<Color>& Colors() const { return colors_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    // Smooth normals: each vertex gets the area-weighted average of the faces that use it.
    // A vertex no triangle uses gets the up vector.
    void RecalculateNormals();
    // The box around every vertex, used or not.
    void RecalculateBounds();
    // Tangents along the direction of increasing u; needs normals and one UV per vertex
    // (without UVs, tangents are any unit vector perpendicular to the normal).
    void RecalculateTangents();
    // Makes the tangents follow the mesh: from now on, until SetTangents, RecalculateTangents or
    // Clear, Tangents() gives what RecalculateTangents would give for the mesh as it is when read
    // (the normals it would make where there are none, without storing them). Nothing draws with
    // tangents, so a mesh rebuilt every frame need not work them out every frame. Copies follow
    // too.
    void FollowTangents();
    bool TangentsFollow() const { return tangentsFollow_; }
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }

    // A dynamic mesh is expected to change often: its GPU copy is updated in place.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }
    // Marks the data changed so that renderers upload it again (the setters already do).
    void UploadMeshData() { ++version_; }

    // A coarser mesh of the same shape, drawn instead while this one covers at most
    // `radiusPixels` of screen (the radius of its bounding sphere): a round body a few pixels
    // wide looks the same with a third of the triangles. A stand-in may have a coarser one of its
    // own, for a smaller size. Editing this mesh afterwards drops the stand-in, which would no
    // longer match; a copy has none.
    void SetLowDetail(std::shared_ptr<const Mesh> coarse, float radiusPixels);
    const Mesh* LowDetail() const { return lowDetail_ && lowDetailVersion_ == version_ ? lowDetail_.get() : nullptr; }
    float LowDetailRadiusPixels() const { return lowDetailPixels_; }

    // Stable identity for GPU caches; never reused within the process.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    // True when every triangle index is inside the vertex array (it can stop being so when
    // the vertices are later replaced by a shorter array).
    bool IndicesValid() const;

private:
    // Tangents() of a mesh whose tangents follow it, for the data as it is now.
    void WorkOutTangents() const;

    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec2> uvs_;
    std::vector<Vec3> normals_;
    mutable std::vector<Tangent> tangents_;
    std::vector<Color> colors_;
    Bounds bounds_;
    bool dynamic_ = false;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    bool tangentsFollow_ = false;
    mutable std::uint64_t tangentsVersion_ = 0;  // the version tangents_ were worked out for
    std::shared_ptr<const Mesh> lowDetail_;
    std::uint64_t lowDetailVersion_ = 0;
    float lowDetailPixels_ = 0.0f;
};

}  // namespace engine
