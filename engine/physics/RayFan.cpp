#include "engine/physics/RayFan.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Widens each bounding ball a little so that rounding in the cone test never drops a ray that
// the exact test would accept.
constexpr float kBallSlack = 1e-4f;
// Below this a direction component counts as parallel to the slab, as in IntersectRayLocal.
constexpr float kParallel = 1e-20f;
// Sectors of the fan's arc.
constexpr int kSectors = 32;
// Widening of a wall's arc, in pseudo-angle units (about a twentieth of a degree): far beyond
// the rounding of the corners' directions for any wall not almost touching the origin.
constexpr float kArcSlack = 1e-3f;
// Walls closer than this are put in every sector: their corners' directions are too rough.
constexpr float kCloseWall = 0.05f;

// A number that grows with the angle of (x, z) counter-clockwise from +x, in [0, 4): a quarter
// turn per unit, with no trigonometry.
float PseudoAngle(float x, float z) {
    float s = std::fabs(x) + std::fabs(z);
    if (s == 0.0f) return 0.0f;
    float r = x / s;
    return z >= 0.0f ? 1.0f - r : 3.0f + r;
}

// Into [0, 4), from the sums and differences of pseudo-angles used here (within [-8, 12)).
float Wrap(float p) {
    if (p < 0.0f) p += 4.0f;
    if (p < 0.0f) p += 4.0f;
    if (p >= 4.0f) p -= 4.0f;
    if (p >= 4.0f) p -= 4.0f;
    return p >= 0.0f && p < 4.0f ? p : 0.0f;
}

// Into [-2, 2).
float WrapSigned(float p) { return Wrap(p + 2.0f) - 2.0f; }

// A level ray meets this box as a rectangle: its up axis is exactly world up, so the vertical
// slab's direction term is exactly zero for every horizontal ray.
bool Upright(const OrientedBox& box) {
    return box.axis[1].x == 0.0f && box.axis[1].z == 0.0f && box.axis[0].y == 0.0f && box.axis[2].y == 0.0f;
}

}  // namespace

void RayFan::Begin(Vec3 origin, float maxLength, std::span<const Vec3> directions) {
    origin_ = origin;
    maxLength_ = maxLength;
    walls_.clear();
    others_.clear();
    level_ = !directions.empty();
    bool any = false;
    float first = 0, lo = 0, hi = 0;
    for (const Vec3& d : directions) {
        if (d.y != 0.0f) level_ = false;
        if (d.x == 0.0f && d.z == 0.0f) continue;
        float p = PseudoAngle(d.x, d.z);
        if (!any) {
            first = p;
            any = true;
            continue;
        }
        float delta = WrapSigned(p - first);
        lo = std::min(lo, delta);
        hi = std::max(hi, delta);
    }
    // An arc under a half turn is kept as it is (slightly widened); anything wider sorts the
    // walls over the whole circle.
    if (hi - lo < 1.9f) {
        arcStart_ = Wrap(first + lo - kArcSlack);
        arcSpan_ = hi - lo + 2.0f * kArcSlack;
    } else {
        arcStart_ = 0.0f;
        arcSpan_ = 4.0f;
    }
    sectorScale_ = static_cast<float>(kSectors) / arcSpan_;
}

int RayFan::Sector(float relative) const {
    int s = static_cast<int>(relative * sectorScale_);
    return std::clamp(s, 0, kSectors - 1);
}

void RayFan::AddWall(PhysicsCollider& collider, Vec3 o) {
    const OrientedBox& box = collider.WorldBox();
    const Vec3& h = box.halfExtents;
    // The vertical slab: a level ray at another height misses the box whatever its heading.
    if (std::fabs(o.y) > h.y) return;
    Wall w;
    w.ax = box.axis[0].x;
    w.az = box.axis[0].z;
    w.bx = box.axis[2].x;
    w.bz = box.axis[2].z;
    w.lo0 = -h.x - o.x;
    w.hi0 = h.x - o.x;
    w.lo2 = -h.z - o.z;
    w.hi2 = h.z - o.z;
    float g0 = w.lo0 > 0.0f ? w.lo0 : (w.hi0 < 0.0f ? -w.hi0 : 0.0f);
    float g2 = w.lo2 > 0.0f ? w.lo2 : (w.hi2 < 0.0f ? -w.hi2 : 0.0f);
    float gap = std::sqrt(g0 * g0 + g2 * g2);
    w.nearest = std::max(0.0f, gap * (1.0f - kBallSlack) - kBallSlack);
    if (w.nearest > maxLength_) return;
    w.collider = &collider;

    // The rectangle's arc as seen from the origin: the corners' directions.
    w.firstSector = 0;
    w.lastSector = kSectors - 1;
    if (gap >= kCloseWall) {
        float corner[4][2];
        const float s0[2] = {w.lo0, w.hi0}, s2[2] = {w.lo2, w.hi2};
        for (int i = 0; i < 4; ++i) {
            float u = s0[i & 1], v = s2[i >> 1];
            corner[i][0] = w.ax * u + w.bx * v;
            corner[i][1] = w.az * u + w.bz * v;
        }
        float ref = PseudoAngle(corner[0][0], corner[0][1]);
        float lo = 0, hi = 0;
        for (int i = 1; i < 4; ++i) {
            float delta = WrapSigned(PseudoAngle(corner[i][0], corner[i][1]) - ref);
            lo = std::min(lo, delta);
            hi = std::max(hi, delta);
        }
        float width = hi - lo + 2.0f * kArcSlack;
        if (width < 1.9f) {
            float start = Wrap(ref + lo - kArcSlack - arcStart_);
            if (arcSpan_ >= 4.0f) {
                w.firstSector = Sector(start);
                w.lastSector = Sector(Wrap(start + width));
            } else if (start <= arcSpan_) {
                w.firstSector = Sector(start);
                w.lastSector = Sector(std::min(start + width, arcSpan_));
            } else if (start + width >= 4.0f) {
                w.firstSector = 0;
                w.lastSector = Sector(std::min(start + width - 4.0f, arcSpan_));
            } else {
                return;  // outside the fan's arc
            }
        }
    }
    walls_.push_back(w);
}

void RayFan::Add(PhysicsCollider& collider) {
    Vec3 center;
    float radius = 0;
    Vec3 localOrigin;
    switch (collider.Kind()) {
        case ShapeKind::BOX: {
            const OrientedBox& box = collider.WorldBox();
            localOrigin = box.ToLocal(origin_);
            const Vec3& h = box.halfExtents;
            if (std::fabs(localOrigin.x) <= h.x && std::fabs(localOrigin.y) <= h.y && std::fabs(localOrigin.z) <= h.z)
                return;
            if (level_ && Upright(box)) {
                AddWall(collider, localOrigin);
                return;
            }
            center = box.center;
            radius = h.Length();
            break;
        }
        case ShapeKind::SPHERE: {
            const Sphere& s = collider.WorldSphere();
            if (SignedDistance(s, origin_) <= 0.0f) return;
            center = s.center;
            radius = s.radius;
            break;
        }
        case ShapeKind::CAPSULE: {
            const Capsule& c = collider.WorldCapsule();
            if (SignedDistance(c, origin_) <= 0.0f) return;
            center = (c.a + c.b) * 0.5f;
            radius = (c.b - c.a).Length() * 0.5f + c.radius;
            break;
        }
    }
    radius = radius * (1.0f + kBallSlack) + kBallSlack;
    Vec3 toCenter = center - origin_;
    float dist2 = toCenter.SqrLength();
    float dist = std::sqrt(dist2);
    float nearest = std::max(0.0f, dist - radius);
    if (nearest > maxLength_) return;
    float cone = dist > radius ? std::sqrt(dist2 - radius * radius) : -INFINITY;
    others_.push_back({nearest, cone, toCenter, localOrigin, &collider});
}

void RayFan::Finish() {
    auto nearer = [](const auto& x, const auto& y) {
        return x.nearest < y.nearest || (x.nearest == y.nearest && x.collider->Id() < y.collider->Id());
    };
    std::sort(others_.begin(), others_.end(), nearer);
    std::sort(walls_.begin(), walls_.end(), nearer);

    // Counting sort of the walls into their sectors, keeping the nearest-first order.
    sectorStart_.assign(kSectors + 1, 0);
    auto eachSector = [](const Wall& w, auto&& visit) {
        if (w.firstSector <= w.lastSector) {
            for (int s = w.firstSector; s <= w.lastSector; ++s) visit(s);
        } else {
            for (int s = w.firstSector; s < kSectors; ++s) visit(s);
            for (int s = 0; s <= w.lastSector; ++s) visit(s);
        }
    };
    for (const Wall& w : walls_) eachSector(w, [this](int s) { ++sectorStart_[static_cast<size_t>(s) + 1]; });
    for (int s = 0; s < kSectors; ++s) sectorStart_[static_cast<size_t>(s) + 1] += sectorStart_[static_cast<size_t>(s)];
    sectorWalls_.resize(static_cast<size_t>(sectorStart_[kSectors]));
    // sectorStart_[s] runs ahead while filling and is shifted back after.
    for (size_t i = 0; i < walls_.size(); ++i)
        eachSector(walls_[i], [&](int s) { sectorWalls_[static_cast<size_t>(sectorStart_[static_cast<size_t>(s)]++)] = static_cast<int>(i); });
    for (int s = kSectors; s > 0; --s) sectorStart_[static_cast<size_t>(s)] = sectorStart_[static_cast<size_t>(s) - 1];
    sectorStart_[0] = 0;
}

bool RayFan::CastWalls(Vec3 direction, float& bestDistance, PhysicsCollider*& best, RayIntersection& hit) const {
    if (walls_.empty()) return false;
    const float dx = direction.x, dz = direction.z;
    const int sector = Sector(Wrap(PseudoAngle(dx, dz) - arcStart_));
    const Wall* found = nullptr;
    int foundAxis = 0;
    float foundSign = 0;
    for (int k = sectorStart_[static_cast<size_t>(sector)], end = sectorStart_[static_cast<size_t>(sector) + 1]; k < end;
         ++k) {
        const Wall& w = walls_[static_cast<size_t>(sectorWalls_[static_cast<size_t>(k)])];
        if (w.nearest > bestDistance) break;
        // The general slab test over axes 0 and 2 (axis 1 is parallel to every level ray and
        // was decided when the wall was added), in the same arithmetic.
        const float d[2] = {dx * w.ax + dz * w.az, dx * w.bx + dz * w.bz};
        const float lo[2] = {w.lo0, w.lo2}, hi[2] = {w.hi0, w.hi2};
        float tNear = -INFINITY, tFar = INFINITY;
        int nearAxis = -1;
        bool miss = false;
        for (int i = 0; i < 2 && !miss; ++i) {
            if (std::fabs(d[i]) < kParallel) {
                miss = lo[i] > 0.0f || hi[i] < 0.0f;
                continue;
            }
            float inv = 1.0f / d[i];
            float t1 = lo[i] * inv, t2 = hi[i] * inv;
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tNear) {
                tNear = t1;
                nearAxis = i;
            }
            if (t2 < tFar) tFar = t2;
            miss = tNear > tFar || tFar < 0.0f;
        }
        if (miss || nearAxis < 0 || tNear < 0.0f || tNear > bestDistance) continue;
        // Equal distances go to the older collider, as in a single ray.
        if (best == nullptr || tNear < bestDistance || (tNear == bestDistance && w.collider->Id() < best->Id())) {
            best = w.collider;
            bestDistance = tNear;
            found = &w;
            foundAxis = nearAxis * 2;
            foundSign = d[nearAxis];
        }
    }
    if (found == nullptr) return false;
    const Vec3& axis = found->collider->WorldBox().axis[foundAxis];
    hit.distance = bestDistance;
    hit.normal = foundSign > 0.0f ? -axis : axis;
    return true;
}

PhysicsCollider* RayFan::Cast(Vec3 direction, RayIntersection& hit) const {
    PhysicsCollider* best = nullptr;
    float bestDistance = maxLength_;
    if (level_) CastWalls(direction, bestDistance, best, hit);
    RayIntersection candidateHit;
    for (const Other& c : others_) {
        if (c.nearest > bestDistance) break;
        if (Vec3::Dot(direction, c.toCenter) < c.cone) continue;
        bool found = false;
        switch (c.collider->Kind()) {
            case ShapeKind::BOX: {
                const OrientedBox& box = c.collider->WorldBox();
                Vec3 local{Vec3::Dot(direction, box.axis[0]), Vec3::Dot(direction, box.axis[1]),
                           Vec3::Dot(direction, box.axis[2])};
                found = IntersectRayLocal(box, c.localOrigin, local, bestDistance, candidateHit);
                break;
            }
            case ShapeKind::SPHERE:
                found = IntersectRay(c.collider->WorldSphere(), origin_, direction, bestDistance, candidateHit);
                break;
            case ShapeKind::CAPSULE:
                found = IntersectRay(c.collider->WorldCapsule(), origin_, direction, bestDistance, candidateHit);
                break;
        }
        // Equal distances go to the older collider, as in a single ray.
        if (found && (best == nullptr || candidateHit.distance < bestDistance ||
                      (candidateHit.distance == bestDistance && c.collider->Id() < best->Id()))) {
            best = c.collider;
            bestDistance = candidateHit.distance;
            hit = candidateHit;
        }
    }
    return best;
}

}  // namespace engine
