#pragma once
// A flat fan (a circular sector, or a whole disc) around its object whose rim stops at the first
// collider each ray meets: the vision cones and the fart range on the floor.
//
// Rays leave the object's position along its forward turned about world up, from startAngle to
// angleArc (the end angle, not the width) in steps of angleInterval degrees, positive angles to
// the right. Each reaches `radius` unless a collider of the `collision` layers stops it first.
// The first build sizes the buffers and the mesh; while dynamic the component rebuilds after
// every frame into the same buffers and mesh, allocating nothing. A static one disables itself
// after its first build and keeps that shape.
//
// The angles are fixed once built: a rebuild that would need more rays than the first build made
// room for leaves the mesh as it was. A step below kMinAngleInterval (zero, negative) is raised to
// it, so a sweep always ends.

#include <cmath>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class DinamicArcMesh : public engine::Behaviour {
public:
    static constexpr float kMinAngleInterval = 0.1f;

    // Set in the scene.
    uint32_t collision = 0;
    float startAngle = 0;
    float angleInterval = 1;
    float angleArc = 360;
    float radius = 2.5f;
    bool isDinamic = true;
    bool autoInit = true;

    float Radius() const { return radius; }
    void SetRadius(float r) { radius = r; }
    float AngleArc() const { return angleArc; }
    void SetAngleArc(float a) { angleArc = a; }
    bool IsDinamic() const { return isDinamic; }
    void SetIsDinamic(bool d) { isDinamic = d; }
    bool AutoInit() const { return autoInit; }
    void SetAutoInit(bool a) { autoInit = a; }
    float StartAngle() const { return startAngle; }
    void SetStartAngle(float a) { startAngle = a; }

    // Builds the mesh unless it is built already.
    void Initialize();
    bool IsInitialized() const { return meshfilter != nullptr; }
    engine::Mesh* GetMesh() const { return mesh_.get(); }

    // Run-time state, local space; sized by the first build.
    engine::MeshFilter* meshfilter = nullptr;
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<int> triangles;

    void OnEnable() override;
    void OnStart() override;
    void OnAfterFrame() override;

private:
    void TryAutoInit();
    void CreateMesh();
    void UpdateMesh();
    // Casts the rays and fills vertices and uv; -1 when the rays would not fit the buffers.
    int LoadVerticesAndUv();
    void GetTriangles(int rays);
    void PrepareUvTerms();
    // Normals, bounds and tangents of the mesh, into kept buffers.
    void Recalculate();
    // The tangents of a fan with every vertex at one height; false (nothing decided) when a face
    // points down.
    bool RecalculateFlatTangents();
    struct TangentTerms {
        engine::Vec3 sdir, tdir;
    };
    // Triangle t's share of the tangent terms, from its edges e1, e2 out of its first vertex.
    TangentTerms TermsOf(size_t t, engine::Vec3 e1, engine::Vec3 e2) const;
    // Adds triangle t's share of the tangent terms (edges e1, e2 from vertex a) to a, b and c.
    void AddTangentTerms(size_t t, engine::Vec3 e1, engine::Vec3 e2, size_t a, size_t b, size_t c);
    // Fills turns_ for the current angles unless they are the ones it holds; how many rays, or -1
    // when they would not fit the buffers.
    int Turns();

    // A triangle's UV edges and the inverse of their determinant (0 when they are degenerate).
    struct UvTerms {
        engine::Vec2 d1, d2;
        float r = 0;
    };

    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vec3> directions_;
    std::vector<engine::RaycastHit> hits_;
    std::vector<UvTerms> uvTerms_;
    std::vector<engine::Vec3> normals_;
    std::vector<engine::Vec3> tangentU_;
    std::vector<engine::Vec3> tangentV_;
    std::vector<engine::Tangent> tangents_;
    bool normalsUp_ = false;  // the mesh's normals are all straight up
    // The flat pass's memory: the vertices it last saw and each triangle's terms from them.
    bool flatValid_ = false;
    size_t flatPasses_ = 0;  // flat passes that changed a tangent
    std::vector<engine::Vec3> lastVertices_;
    std::vector<TangentTerms> faceTerms_;
    std::vector<char> faceUsed_;     // the triangle's UVs have area, so it adds terms
    std::vector<char> vertexDirty_;  // a triangle of the vertex changed: its tangent is due
    // Sine and cosine of each ray's turn, for the angles in turnsFor_ (start, end, step).
    std::vector<engine::Vec2> turns_;
    float turnsFor_[3] = {NAN, NAN, NAN};
    int turnCount_ = 0;
};

}  // namespace Brindle::Puffgrove
