#include "game/player/DinamicArcMesh.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Brindle::Puffgrove {

using engine::Vec2;
using engine::Vec3;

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
    normals_.resize(size);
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
    PrepareUvTerms();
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

    int turns = Turns();
    if (turns < 0) return -1;
    size_t rays = static_cast<size_t>(turns);
    for (size_t i = 0; i < rays; ++i) {
        // Turned about world up; positive turns toward the right.
        float s = turns_[i].x, c = turns_[i].y;
        directions_[i] = {forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s};
    }
    std::span<const Vec3> dirs(directions_.data(), rays);
    std::span<engine::RaycastHit> hits(hits_.data(), rays);
    if (rays > 0) engine::Physics::RaycastFan(origin, dirs, radius, collision, hits);

    // The fan's own origin, and the rim of rays that meet nothing, taken to local space without
    // the object's position: they then stay bit for bit the same while the object only moves,
    // which is what lets Recalculate skip the triangles that did not change.
    vertices[0] = Vec3{};
    uv[0] = {0.5f, 0.5f};
    for (size_t i = 0; i < rays; ++i) {
        const Vec3& d = directions_[i];
        vertices[i + 1] =
            hits[i].physicsCollider ? toLocal.MultiplyPoint(hits[i].point) : toLocal.MultiplyVector(d * radius);
        uv[i + 1] = {(d.x + 1) * 0.5f, (d.z + 1) * 0.5f};
    }
    return static_cast<int>(rays);
}

int DinamicArcMesh::Turns() {
    if (turnsFor_[0] == startAngle && turnsFor_[1] == angleArc && turnsFor_[2] == angleInterval) return turnCount_;
    size_t capacity = directions_.size();
    turns_.resize(capacity);
    int count = 0;
    for (float a = startAngle; a <= angleArc; a += angleInterval) {
        if (static_cast<size_t>(count) == capacity) {
            count = -1;
            break;
        }
        turns_[static_cast<size_t>(count++)] = {std::sin(a * engine::kDeg2Rad), std::cos(a * engine::kDeg2Rad)};
    }
    turnsFor_[0] = startAngle;
    turnsFor_[1] = angleArc;
    turnsFor_[2] = angleInterval;
    turnCount_ = count;
    return count;
}

void DinamicArcMesh::GetTriangles(int rays) {
    for (int k = 1; k < rays; ++k) {
        size_t at = static_cast<size_t>(k - 1) * 3;
        triangles[at] = 0;
        triangles[at + 1] = k;
        triangles[at + 2] = k + 1;
    }
}

void DinamicArcMesh::PrepareUvTerms() {
    const auto& uvs = mesh_->UVs();
    uvTerms_.resize(triangles.size() / 3);
    for (size_t t = 0; t < uvTerms_.size(); ++t) {
        size_t a = static_cast<size_t>(triangles[t * 3]), b = static_cast<size_t>(triangles[t * 3 + 1]),
               c = static_cast<size_t>(triangles[t * 3 + 2]);
        UvTerms& u = uvTerms_[t];
        u.d1 = uvs[b] - uvs[a];
        u.d2 = uvs[c] - uvs[a];
        float det = u.d1.x * u.d2.y - u.d2.x * u.d1.y;
        u.r = std::fabs(det) < 1e-12f ? 0.0f : 1.0f / det;
    }
}

DinamicArcMesh::TangentTerms DinamicArcMesh::TermsOf(size_t t, Vec3 e1, Vec3 e2) const {
    const UvTerms& u = uvTerms_[t];
    if (u.r == 0) return {};
    return {(e1 * u.d2.y - e2 * u.d1.y) * u.r, (e2 * u.d1.x - e1 * u.d2.x) * u.r};
}

void DinamicArcMesh::AddTangentTerms(size_t t, Vec3 e1, Vec3 e2, size_t a, size_t b, size_t c) {
    const UvTerms& u = uvTerms_[t];
    if (u.r == 0) return;
    const TangentTerms terms = TermsOf(t, e1, e2);
    for (size_t v : {a, b, c}) {
        tangentU_[v] += terms.sdir;
        tangentV_[v] += terms.tdir;
    }
}

bool DinamicArcMesh::RecalculateFlatTangents() {
    // Every vertex at one height: the edges have no vertical part, so each face's normal is
    // straight up unless it is wound the other way, and the tangent terms are horizontal.
    //
    // Only triangles with a vertex that moved since the last flat pass get new terms, and only
    // their vertices new tangents: a patrolling guard's rim moves only where its rays meet walls.
    // Sums run in triangle order as a full pass does, so the result is the same to the bit.
    const size_t n = vertices.size(), faces = uvTerms_.size();
    if (!flatValid_) {
        lastVertices_.assign(n, Vec3{NAN, NAN, NAN});
        faceTerms_.assign(faces, TangentTerms{});
        faceUsed_.assign(faces, 0);
        vertexDirty_.assign(n, 1);
    }
    bool changed = false;
    for (size_t t = 0; t < faces; ++t) {
        size_t a = static_cast<size_t>(triangles[t * 3]), b = static_cast<size_t>(triangles[t * 3 + 1]),
               c = static_cast<size_t>(triangles[t * 3 + 2]);
        if (flatValid_ && vertices[a] == lastVertices_[a] && vertices[b] == lastVertices_[b] &&
            vertices[c] == lastVertices_[c])
            continue;
        Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
        if (e1.z * e2.x - e1.x * e2.z < 0) {
            flatValid_ = false;
            return false;
        }
        faceTerms_[t] = TermsOf(t, e1, e2);
        faceUsed_[t] = uvTerms_[t].r != 0;
        vertexDirty_[a] = vertexDirty_[b] = vertexDirty_[c] = 1;
        changed = true;
    }
    if (flatValid_ && !changed) return true;
    lastVertices_.assign(vertices.begin(), vertices.end());
    flatValid_ = true;
    ++flatPasses_;
    for (size_t i = 0; i < n; ++i) tangentU_[i] = tangentV_[i] = Vec3{};
    for (size_t t = 0; t < faces; ++t) {
        if (!faceUsed_[t]) continue;
        for (size_t k = 0; k < 3; ++k) {
            size_t v = static_cast<size_t>(triangles[t * 3 + k]);
            tangentU_[v] += faceTerms_[t].sdir;
            tangentV_[v] += faceTerms_[t].tdir;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (!vertexDirty_[i]) continue;
        vertexDirty_[i] = 0;
        Vec3 tan{tangentU_[i].x, 0, tangentU_[i].z};
        float t2 = tan.SqrLength();
        tan = t2 > 1e-12f ? tan * (1.0f / std::sqrt(t2)) : Vec3::Forward();
        float w = Vec3::Dot(Vec3::Cross(Vec3::Up(), tan), tangentV_[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = {tan.x, tan.y, tan.z, w};
    }
    return true;
}

void DinamicArcMesh::Recalculate() {
    // Normals, bounds and tangents as the mesh's own passes make them, in one sweep over kept
    // buffers (the mesh's tangent pass allocates scratch arrays on every call). The UVs, and so
    // their share of the tangent terms, never change after the first build.
    const size_t n = vertices.size();
    Vec3 lo = vertices[0], hi = vertices[0];
    for (size_t i = 0; i < n; ++i) {
        const Vec3& v = vertices[i];
        lo = {v.x < lo.x ? v.x : lo.x, v.y < lo.y ? v.y : lo.y, v.z < lo.z ? v.z : lo.z};
        hi = {v.x > hi.x ? v.x : hi.x, v.y > hi.y ? v.y : hi.y, v.z > hi.z ? v.z : hi.z};
    }
    mesh_->SetBounds(engine::Bounds::FromMinMax(lo, hi));
    const size_t flatPasses = flatPasses_;
    if (lo.y == hi.y && RecalculateFlatTangents()) {
        // A flat fan whose faces all point straight up (or have no area): every normal is up (the
        // generic pass below gives the same), set once while the fan stays flat.
        if (!normalsUp_) {
            for (size_t i = 0; i < n; ++i) normals_[i] = Vec3::Up();
            mesh_->SetNormals(normals_);
            normalsUp_ = true;
        }
        if (flatPasses_ != flatPasses || mesh_->Tangents().size() != n) mesh_->SetTangents(tangents_);
        return;
    }
    normalsUp_ = false;
    flatValid_ = false;
    for (size_t i = 0; i < n; ++i) normals_[i] = tangentU_[i] = tangentV_[i] = Vec3{};
    for (size_t t = 0; t < uvTerms_.size(); ++t) {
        size_t a = static_cast<size_t>(triangles[t * 3]), b = static_cast<size_t>(triangles[t * 3 + 1]),
               c = static_cast<size_t>(triangles[t * 3 + 2]);
        Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
        // Unnormalised: its length is twice the area, which weights the average.
        Vec3 face = Vec3::Cross(e1, e2);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
        AddTangentTerms(t, e1, e2, a, b, c);
    }
    for (size_t i = 0; i < n; ++i) {
        float n2 = normals_[i].SqrLength();
        Vec3 nrm = n2 > 1e-24f ? normals_[i] * (1.0f / std::sqrt(n2)) : Vec3::Up();
        normals_[i] = nrm;
        Vec3 tan = tangentU_[i] - nrm * Vec3::Dot(nrm, tangentU_[i]);
        float t2 = tan.SqrLength();
        if (t2 > 1e-12f) {
            tan *= 1.0f / std::sqrt(t2);
        } else {
            Vec3 axis = std::fabs(nrm.y) < 0.99f ? Vec3::Up() : Vec3::Right();
            tan = Vec3::Cross(axis, nrm).Normalized();
        }
        float w = Vec3::Dot(Vec3::Cross(nrm, tan), tangentV_[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = {tan.x, tan.y, tan.z, w};
    }
    mesh_->SetNormals(normals_);
    mesh_->SetTangents(tangents_);
}

}  // namespace Brindle::Puffgrove
