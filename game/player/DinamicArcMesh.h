#pragma once
// A flat fan (a circular sector, or a whole disc) around its object whose rim stops at the first
// collider each ray meets: the vision cones and the fart range on the floor.
//
// Rays leave the object's position along its forward turned about world up, from startAngle to
// angleArc (the end angle, not the width) in steps of angleInterval degrees, positive angles to
// the right. Each reaches `radius` unless a collider of the `collision` layers stops it first.
// Its storage is made when it loads, for the sweep its fields describe then, so a first build
// for that sweep or a smaller one allocates nothing; the first build sizes the buffers and the
// mesh. While dynamic the component rebuilds after every frame into the same buffers and mesh,
// allocating nothing, and leaves the mesh untouched (no new version to upload) when every rim
// point is where it was. A static one disables itself after its first build and keeps that
// shape. The UVs are the first build's: the texture turns with the fan. The mesh's tangents follow
// it (Mesh::FollowTangents): nothing draws with them, so a rebuild leaves them to whoever reads.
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
    engine::Mesh* GetMesh() const { return meshfilter ? mesh_.get() : nullptr; }

    // Run-time state, local space; sized by the first build. The UVs are the first build's.
    engine::MeshFilter* meshfilter = nullptr;
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<int> triangles;

    void OnLoad() override;
    void OnEnable() override;
    void OnStart() override;
    void OnAfterFrame() override;

private:
    void TryAutoInit();
    // The vertex count of the sweep the fields describe (the centre and one per ray).
    size_t SweepSize() const;
    void CreateMesh();
    void UpdateMesh();
    // Casts the rays into the shared ray buffers; how many, or -1 when they would not fit the
    // room the first build made.
    int CastRays();
    // Puts the rim where this frame's rays stop and measures the bounds.
    void PlaceRim(size_t rays);
    void GetTriangles(int rays);
    // Normals and bounds of the mesh; the bounds are PlaceRim's.
    void Recalculate();
    // Whether every face of the fan points straight up or has no area, the fan being level.
    bool FacesUp() const;
    // Fills turns_ for the current angles unless they are the ones it holds; how many rays, or -1
    // when they would not fit the buffers.
    int Turns();

    std::shared_ptr<engine::Mesh> mesh_;
    size_t rayRoom_ = 0;  // rays the first build made room for
    std::vector<engine::Vec3> normals_;
    engine::Vec3 lo_, hi_;  // the vertices' bounds
    bool normalsUp_ = false;  // the mesh's normals are all straight up
    // Sine and cosine of each ray's turn, for the angles in turnsFor_ (start, end, step).
    std::vector<engine::Vec2> turns_;
    float turnsFor_[3] = {NAN, NAN, NAN};
    int turnCount_ = 0;
};

}  // namespace Brindle::Puffgrove
