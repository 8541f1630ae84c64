#include "game/player/DinamicArcMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/math/Float4.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Brindle::Puffgrove {

using engine::Vec2;
using engine::Vec3;

namespace {

// The turns of one sweep, copied from an arc that worked them out.
struct TurnSet {
    float sweep[3] = {};  // start, end, step
    size_t count = 0;     // none: the set is free
    std::vector<Vec2> turns;
};

// The rays' directions and answers while an arc rebuilds. One set serves every arc: arcs rebuild
// one at a time, and a set for each would only spread a frame's rebuilds over more of the cache.
// So do the turns of the few sweeps in use (every guard of a kind has the same cone): read from
// here, they stay in cache from one arc to the next, where each arc's own copy would not.
struct RayScratch {
    std::vector<Vec3> directions;
    std::vector<engine::RayStop> stops;
    std::array<TurnSet, 4> turnSets;
    size_t nextTurnSet = 0;  // the set a sweep not held yet replaces
};

// The set, with room for at least `rays` rays.
RayScratch& Rays(size_t rays = 0) {
    static thread_local RayScratch scratch;
    if (scratch.stops.size() < rays) {
        scratch.directions.resize(rays);
        scratch.stops.resize(rays);
        for (TurnSet& set : scratch.turnSets) set.turns.reserve(rays);
    }
    return scratch;
}

// The turns of `sweep`, `own` being the arc's own copy of them.
const Vec2* SharedTurns(RayScratch& scratch, const float (&sweep)[3], const std::vector<Vec2>& own, size_t count) {
    for (const TurnSet& set : scratch.turnSets)
        if (set.count == count && std::memcmp(set.sweep, sweep, sizeof sweep) == 0) return set.turns.data();
    TurnSet& set = scratch.turnSets[scratch.nextTurnSet];
    scratch.nextTurnSet = (scratch.nextTurnSet + 1) % scratch.turnSets.size();
    std::memcpy(set.sweep, sweep, sizeof sweep);
    set.count = count;
    set.turns.assign(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(count));
    return set.turns.data();
}

}  // namespace

void DinamicArcMesh::OnLoad() {
    // Room for the sweep the fields describe now, so that a first build mid-game allocates
    // nothing; a guard narrows its cone before building it, which fits in the same room.
    const size_t size = SweepSize();
    for (auto* v : {&vertices, &normals_}) v->reserve(size);
    uv.reserve(size);
    Rays(size - 1);
    turns_.reserve(size);
    triangles.reserve(size * 3);
    mesh_ = std::make_shared<engine::Mesh>("DinamicArcMesh");
    // The mesh's arrays take their size from what is first set into them.
    std::vector<Vec3> points(size);
    mesh_->SetVertices(points);
    mesh_->SetNormals(points);
    mesh_->SetUVs(std::vector<Vec2>(size));
    mesh_->SetTriangles(std::vector<int>(size * 3, 0));
}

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

size_t DinamicArcMesh::SweepSize() const {
    const float step = angleInterval >= kMinAngleInterval ? angleInterval : kMinAngleInterval;
    return static_cast<size_t>(std::ceil(std::fabs(startAngle - angleArc) / step)) + 2;
}

void DinamicArcMesh::CreateMesh() {
    if (!(angleInterval >= kMinAngleInterval)) angleInterval = kMinAngleInterval;
    const size_t size = SweepSize();
    vertices.assign(size, Vec3{});
    uv.assign(size, Vec2{});
    rayRoom_ = size - 1;
    Rays(rayRoom_);
    normals_.resize(size);
    int rays = CastRays();
    if (rays < 0) rays = 0;
    PlaceRim(static_cast<size_t>(rays));
    // The texture is laid once, by the world directions of the first build.
    uv[0] = {0.5f, 0.5f};
    for (size_t i = 0; i < static_cast<size_t>(rays); ++i) {
        const Vec3& d = Rays().directions[i];
        uv[i + 1] = {(d.x + 1) * 0.5f, (d.z + 1) * 0.5f};
    }
    triangles.assign(static_cast<size_t>(rays) * 3, 0);
    GetTriangles(rays);

    if (!mesh_) mesh_ = std::make_shared<engine::Mesh>("DinamicArcMesh");
    mesh_->MarkDynamic();
    mesh_->SetVertices(vertices);
    mesh_->SetTriangles(triangles);
    mesh_->SetUVs(uv);
    mesh_->FollowTangents();
    normalsUp_ = false;
    Recalculate();
}

void DinamicArcMesh::UpdateMesh() {
    const int rays = CastRays();
    if (rays < 0) return;
    PlaceRim(static_cast<size_t>(rays));
    // Every rim point where it was, to the bit: the mesh, its normals and bounds are
    // this frame's already, and there is nothing new to upload.
    const std::vector<Vec3>& shown = mesh_->Vertices();
    if (shown.size() == vertices.size() && std::memcmp(shown.data(), vertices.data(), vertices.size() * sizeof(Vec3)) == 0)
        return;
    mesh_->SetVertices(vertices);
    Recalculate();
}

int DinamicArcMesh::CastRays() {
    const engine::Transform& t = GetTransform();
    if (!(angleInterval >= kMinAngleInterval)) angleInterval = kMinAngleInterval;
    const int turns = Turns();
    if (turns <= 0) return turns;
    const size_t rays = static_cast<size_t>(turns);
    const Vec3 forward = t.Forward();
    RayScratch& scratch = Rays(rays);
    const Vec2* turn = SharedTurns(scratch, turnsFor_, turns_, rays);
    for (size_t i = 0; i < rays; ++i) {
        // Turned about world up; positive turns toward the right.
        const float s = turn[i].x, c = turn[i].y;
        scratch.directions[i] = {forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s};
    }
    engine::Physics::RaycastFanStops(t.Position(), std::span<const Vec3>(scratch.directions.data(), rays), radius,
                                     collision, std::span<engine::RayStop>(scratch.stops.data(), rays));
    return turns;
}

namespace {

// Widens the box [lo, hi] to take in v (one minss and one maxss an axis).
void Widen(Vec3& lo, Vec3& hi, Vec3 v) {
    lo = {v.x < lo.x ? v.x : lo.x, v.y < lo.y ? v.y : lo.y, v.z < lo.z ? v.z : lo.z};
    hi = {v.x > hi.x ? v.x : hi.x, v.y > hi.y ? v.y : hi.y, v.z > hi.z ? v.z : hi.z};
}

}  // namespace

void DinamicArcMesh::PlaceRim(size_t rays) {
    const engine::Mat4& m = GetTransform().WorldToLocal();
    // Rays that meet nothing are taken to local space without the object's position, which
    // would only add rounding: a level fan stays level. The centre stays at the origin.
    Vec3 lo = vertices[0], hi = vertices[0];
    // A transform without projection leaves w at exactly 1, so a point is what
    // Mat4::MultiplyPoint gives, term for term (plus an exact zero for the rays that met nothing).
    if (m.At(3, 0) == 0 && m.At(3, 1) == 0 && m.At(3, 2) == 0 && m.At(3, 3) == 1) {
        // A point at a time as one four-lane vector (x, y, z and a spare zero): each lane does
        // what the scalar MultiplyPoint does for its coordinate, in the same order.
        using engine::Float4;
        const Float4 c0{m.At(0, 0), m.At(1, 0), m.At(2, 0), 0}, c1{m.At(0, 1), m.At(1, 1), m.At(2, 1), 0},
            c2{m.At(0, 2), m.At(1, 2), m.At(2, 2), 0}, moved{m.At(0, 3), m.At(1, 3), m.At(2, 3), 0};
        const float reach = radius;
        const engine::RayStop* stops = Rays().stops.data();
        const Vec3* directions = Rays().directions.data();
        Vec3* rim = vertices.data() + 1;
        Float4 low{lo.x, lo.y, lo.z, 0}, high{hi.x, hi.y, hi.z, 0};
        for (size_t i = 0; i < rays; ++i) {
            // Chosen, not branched on: hits and misses alternate unpredictably along a rim.
            const bool stopped = stops[i].hit;
            const Vec3 p = stops[i].point, d = directions[i];
            const float x = stopped ? p.x : d.x * reach, y = stopped ? p.y : d.y * reach,
                        z = stopped ? p.z : d.z * reach;
            const Float4 v = c0 * x + c1 * y + c2 * z + (stopped ? moved : Float4{});
            rim[i] = {v[0], v[1], v[2]};
            low = v < low ? v : low;
            high = v > high ? v : high;
        }
        lo = {low[0], low[1], low[2]};
        hi = {high[0], high[1], high[2]};
    } else {
        for (size_t i = 0; i < rays; ++i) {
            const engine::RayStop& stop = Rays().stops[i];
            vertices[i + 1] = stop.hit ? m.MultiplyPoint(stop.point) : m.MultiplyVector(Rays().directions[i] * radius);
            Widen(lo, hi, vertices[i + 1]);
        }
    }
    // A sweep narrower than the first build's leaves the rest of the old rim in place.
    for (size_t i = rays + 1; i < vertices.size(); ++i) Widen(lo, hi, vertices[i]);
    lo_ = lo;
    hi_ = hi;
}

int DinamicArcMesh::Turns() {
    if (turnsFor_[0] == startAngle && turnsFor_[1] == angleArc && turnsFor_[2] == angleInterval) return turnCount_;
    const size_t capacity = rayRoom_;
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

bool DinamicArcMesh::FacesUp() const {
    // Triangle k - 1 is (0, k, k + 1), the last one empty; the centre is at the origin. Zero or
    // positive is up: (k x k + 1).y = z_k x_k+1 - x_k z_k+1 for a fan turning right.
    const size_t faces = triangles.size() / 3;
    int down = 0;
    for (size_t k = 1; k < faces; ++k) {
        const Vec3 a = vertices[k], b = vertices[k + 1];
        down |= a.z * b.x - a.x * b.z < 0.0f;
    }
    return down == 0;
}

void DinamicArcMesh::Recalculate() {
    const size_t n = vertices.size();
    const Vec3 lo = lo_, hi = hi_;
    mesh_->SetBounds(engine::Bounds::FromMinMax(lo, hi));
    // Level up to rounding: a heading set from a vector leaves a rotation a hair off pure yaw,
    // which lifts hit points by a few millionths of the fan's size in local space.
    const float flatness = 1e-6f * std::max({1.0f, hi.x - lo.x, hi.z - lo.z});
    if (hi.y - lo.y <= flatness && FacesUp()) {
        // A flat fan whose faces all point straight up (or have no area): every normal is up (the
        // generic pass below gives the same, to rounding), set once while the fan stays flat.
        if (!normalsUp_) {
            for (size_t i = 0; i < n; ++i) normals_[i] = Vec3::Up();
            mesh_->SetNormals(normals_);
            normalsUp_ = true;
        }
        return;
    }
    normalsUp_ = false;
    for (size_t i = 0; i < n; ++i) normals_[i] = Vec3{};
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const size_t a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
                     c = static_cast<size_t>(triangles[t + 2]);
        // Unnormalised: its length is twice the area, which weights the average.
        const Vec3 face = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        for (size_t v : {a, b, c}) normals_[v] += face;
    }
    for (size_t i = 0; i < n; ++i) {
        const float n2 = normals_[i].SqrLength();
        normals_[i] = n2 > 1e-24f ? normals_[i] * (1.0f / std::sqrt(n2)) : Vec3::Up();
    }
    mesh_->SetNormals(normals_);
}

}  // namespace Brindle::Puffgrove
