#include "game/player/DinamicArcMesh.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Brindle::Puffgrove {

using engine::Vec2;
using engine::Vec3;

DinamicArcMesh::DinamicArcMesh(const DinamicArcMesh& o)
    : Behaviour(o), collision(o.collision), startAngle(o.startAngle), angleInterval(o.angleInterval),
      angleArc(o.angleArc), radius(o.radius), isDinamic(o.isDinamic), autoInit(o.autoInit) {}

void DinamicArcMesh::OnEnable() { TryAutoInit(); }

void DinamicArcMesh::OnStart() { TryAutoInit(); }

void DinamicArcMesh::TryAutoInit() {
    if (autoInit) Initialize();
}

void DinamicArcMesh::Initialize() {
    if (meshfilter) return;
    meshfilter = GetComponent<engine::MeshFilter>();
    if (!meshfilter) return;
    CreateMesh();
    meshfilter->SetMesh(mesh_);
    SetEnabled(isDinamic);
}

void DinamicArcMesh::OnAfterFrame() {
    if (meshfilter) UpdateMesh();
}

void DinamicArcMesh::CreateMesh() {
    if (!(angleInterval >= kMinAngleInterval)) angleInterval = kMinAngleInterval;
    size_t size = static_cast<size_t>(std::ceil(std::fabs(startAngle - angleArc) / angleInterval)) + 2;
    vertices.assign(size, Vec3{});
    uv.assign(size, Vec2{});
    directions_.resize(size - 1);
    hits_.resize(size - 1);
    tangentU_.resize(size);
    tangentV_.resize(size);
    tangents_.resize(size);
    int rays = LoadVerticesAndUv();
    if (rays < 0) rays = 0;
    triangles.assign(static_cast<size_t>(rays) * 3, 0);
    GetTriangles(rays);

    mesh_ = std::make_shared<engine::Mesh>("DinamicArcMesh");
    mesh_->MarkDynamic();
    mesh_->SetVertices(vertices);
    mesh_->SetTriangles(triangles);
    mesh_->SetUVs(uv);
    Recalculate();
}

void DinamicArcMesh::UpdateMesh() {
    if (LoadVerticesAndUv() < 0) return;
    mesh_->MarkDynamic();
    mesh_->SetVertices(vertices);
    mesh_->UploadMeshData();
    Recalculate();
}

int DinamicArcMesh::LoadVerticesAndUv() {
    const engine::Transform& t = GetTransform();
    Vec3 origin = t.Position();
    Vec3 forward = t.Forward();
    engine::Mat4 toLocal = t.WorldToLocal();
    if (!(angleInterval >= kMinAngleInterval)) angleInterval = kMinAngleInterval;

    size_t capacity = directions_.size();
    size_t rays = 0;
    for (float a = startAngle; a <= angleArc; a += angleInterval) {
        if (rays == capacity) return -1;
        // Turned about world up by a degrees; positive turns toward the right.
        float s = std::sin(a * engine::kDeg2Rad), c = std::cos(a * engine::kDeg2Rad);
        directions_[rays++] = {forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s};
    }
    std::span<const Vec3> dirs(directions_.data(), rays);
    std::span<engine::RaycastHit> hits(hits_.data(), rays);
    if (rays > 0) engine::Physics::RaycastFan(origin, dirs, radius, collision, hits);

    vertices[0] = toLocal.MultiplyPoint(origin);
    uv[0] = {0.5f, 0.5f};
    for (size_t i = 0; i < rays; ++i) {
        const Vec3& d = directions_[i];
        Vec3 end = hits[i].physicsCollider ? hits[i].point : origin + d * radius;
        vertices[i + 1] = toLocal.MultiplyPoint(end);
        uv[i + 1] = {(d.x + 1) * 0.5f, (d.z + 1) * 0.5f};
    }
    return static_cast<int>(rays);
}

void DinamicArcMesh::GetTriangles(int rays) {
    for (int k = 1; k < rays; ++k) {
        size_t at = static_cast<size_t>(k - 1) * 3;
        triangles[at] = 0;
        triangles[at + 1] = k;
        triangles[at + 2] = k + 1;
    }
}

void DinamicArcMesh::Recalculate() {
    mesh_->RecalculateNormals();
    mesh_->RecalculateBounds();
    // The mesh's own tangent pass makes scratch arrays on every call; this one keeps its own.
    const auto& verts = mesh_->Vertices();
    const auto& normals = mesh_->Normals();
    const auto& uvs = mesh_->UVs();
    const auto& tris = mesh_->Triangles();
    size_t n = verts.size();
    for (size_t i = 0; i < n; ++i) tangentU_[i] = tangentV_[i] = Vec3{};
    if (uvs.size() == n) {
        for (size_t k = 0; k + 2 < tris.size(); k += 3) {
            size_t a = static_cast<size_t>(tris[k]), b = static_cast<size_t>(tris[k + 1]),
                   c = static_cast<size_t>(tris[k + 2]);
            Vec3 e1 = verts[b] - verts[a], e2 = verts[c] - verts[a];
            Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            Vec3 sdir = (e1 * d2.y - e2 * d1.y) * r;
            Vec3 tdir = (e2 * d1.x - e1 * d2.x) * r;
            for (size_t v : {a, b, c}) {
                tangentU_[v] += sdir;
                tangentV_[v] += tdir;
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Vec3 nrm = normals[i];
        Vec3 tan = (tangentU_[i] - nrm * Vec3::Dot(nrm, tangentU_[i])).Normalized();
        if (tan.SqrLength() < 0.5f) {
            Vec3 axis = std::fabs(nrm.y) < 0.99f ? Vec3::Up() : Vec3::Right();
            tan = Vec3::Cross(axis, nrm).Normalized();
        }
        float w = Vec3::Dot(Vec3::Cross(nrm, tan), tangentV_[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = {tan.x, tan.y, tan.z, w};
    }
    mesh_->SetTangents(tangents_);
}

}  // namespace Brindle::Puffgrove
