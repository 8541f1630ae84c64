#include "engine/physics/RayFan.h"

#include "engine/math/Float4.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Widens each bounding ball a little so that rounding in the cone test never drops a ray that
// the exact test would accept.
constexpr float kBallSlack = 1e-4f;
// Below this a direction component counts as parallel to the slab, as in IntersectRayLocal.
constexpr float kParallel = 1e-20f;
// Sectors of the fan's arc: about one per ray, within these bounds.
constexpr int kMinSectors = 4;
constexpr int kMaxSectors = 256;
// Widening of a wall's arc, in pseudo-angle units (about a twentieth of a degree): far beyond
// the rounding of the corners' directions for any wall not almost touching the origin.
constexpr float kArcSlack = 1e-3f;
// Sectors per collider the candidates' lists are first made for (they grow when a fan needs more).
constexpr size_t kListedSectors = 16;
// Walls closer than this are put in every sector: their corners' directions are too rough.
constexpr float kCloseWall = 0.05f;
// Rays a wall is cast against at once.
constexpr int kBlock = 4;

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

// The level distance from the origin to a rectangle spanning lo0..hi0 and lo2..hi2 along two
// square axes, measured from the origin.
float Gap(float lo0, float hi0, float lo2, float hi2) {
    const float g0 = lo0 > 0.0f ? lo0 : (hi0 < 0.0f ? -hi0 : 0.0f);
    const float g2 = lo2 > 0.0f ? lo2 : (hi2 < 0.0f ? -hi2 : 0.0f);
    return std::sqrt(g0 * g0 + g2 * g2);
}

// Rays are cast against a wall a block at a time, in four-float vectors.
static_assert(sizeof(Float4) == kBlock * sizeof(float));
constexpr Mask4 kLanes = {0, 1, 2, 3};

}  // namespace

void RayFan::Reserve(size_t colliders) {
    auto grow = [](auto& list, size_t n) {
        if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
    };
    grow(walls_, colliders);
    grow(others_, colliders);
    // Each candidate that is no wall is listed in the sectors it reaches: a few for most.
    grow(otherSectors_.index, colliders * kListedSectors);
}

void RayFan::Normalize(std::span<const Vec3> directions) {
    // One component per list, so that the lengths, divisions, pseudo-angles and bounds below
    // run four rays at a time; each direction comes out bit for bit as Normalized() makes it.
    const size_t n = directions.size();
    dirX_.resize(n);
    dirY_.resize(n);
    dirZ_.resize(n);
    rayAngles_.resize(n);
    float* __restrict x = dirX_.data();
    float* __restrict y = dirY_.data();
    float* __restrict z = dirZ_.data();
    float* __restrict angle = rayAngles_.data();
    for (size_t i = 0; i < n; ++i) {
        x[i] = directions[i].x;
        y[i] = directions[i].y;
        z[i] = directions[i].z;
    }
    int tilted = 0;
    for (size_t i = 0; i < n; ++i) {
        const float l = std::sqrt(x[i] * x[i] + y[i] * y[i] + z[i] * z[i]);
        // Divided whatever the length, then chosen, so that no division is conditional.
        const float qx = x[i] / l, qy = y[i] / l, qz = z[i] / l;
        const bool unit = l > kEpsilon;
        const float ux = unit ? qx : 0.0f, uy = unit ? qy : 0.0f, uz = unit ? qz : 0.0f;
        x[i] = ux;
        y[i] = uy;
        z[i] = uz;
        tilted |= uy != 0.0f;
        // PseudoAngle, without its branch.
        const float s = std::fabs(ux) + std::fabs(uz);
        const float r = ux / (s == 0.0f ? 1.0f : s);
        angle[i] = s == 0.0f ? 0.0f : (uz >= 0.0f ? 1.0f - r : 3.0f + r);
    }
    level_ = n > 0 && tilted == 0;
    // A ray's end, origin + direction * length, only grows with each component of the
    // direction (rounding keeps the order), so the ends' bounds are the ends of the least and
    // greatest components. Plain comparisons (one instruction each) pass over a NaN component,
    // whose ray casts nothing.
    float leastX = INFINITY, leastY = INFINITY, leastZ = INFINITY;
    float mostX = -INFINITY, mostY = -INFINITY, mostZ = -INFINITY;
    for (size_t i = 0; i < n; ++i) {
        leastX = x[i] < leastX ? x[i] : leastX;
        leastZ = z[i] < leastZ ? z[i] : leastZ;
        mostX = x[i] > mostX ? x[i] : mostX;
        mostZ = z[i] > mostZ ? z[i] : mostZ;
    }
    // A level fan's rays all end at the origin's height.
    if (level_) {
        leastY = mostY = 0.0f;
    } else {
        for (size_t i = 0; i < n; ++i) {
            leastY = y[i] < leastY ? y[i] : leastY;
            mostY = y[i] > mostY ? y[i] : mostY;
        }
    }
    const Vec3 least{leastX, leastY, leastZ}, most{mostX, mostY, mostZ};
    Vec3 lo = origin_, hi = origin_;
    for (int c = 0; c < 3; ++c) {
        // No direction (or none but NaN): the bounds stay at the origin.
        if (least[c] <= most[c]) {
            const float endLow = origin_[c] + least[c] * maxLength_, endHigh = origin_[c] + most[c] * maxLength_;
            lo[c] = endLow < lo[c] ? endLow : lo[c];
            hi[c] = endHigh > hi[c] ? endHigh : hi[c];
        }
    }
    reach_ = {lo, hi};
}

void RayFan::Begin(Vec3 origin, float maxLength, std::span<const Vec3> directions) {
    origin_ = origin;
    maxLength_ = maxLength;
    walls_.clear();
    others_.clear();
    wedge_ = false;
    Normalize(directions);
    if (!level_) return;

    // The arc: each ray's turn from the first that has a direction (in a pass the compiler runs
    // several rays at a time), then the least and the greatest turn. The wedge's edges are the
    // first rays to reach them; rays without a direction turn by zero, which never widens the
    // arc.
    const size_t count = directions.size();
    size_t firstRay = 0;
    while (firstRay < count && dirX_[firstRay] == 0.0f && dirZ_[firstRay] == 0.0f) ++firstRay;
    const bool any = firstRay < count;
    float first = 0, lo = 0, hi = 0;
    if (any) {
        first = rayAngles_[firstRay];
        rayTurns_.resize(count);
        const float* __restrict angle = rayAngles_.data();
        const float* __restrict x = dirX_.data();
        const float* __restrict z = dirZ_.data();
        float* __restrict turn = rayTurns_.data();
        for (size_t i = 0; i < count; ++i) {
            const float t = WrapSigned(angle[i] - first);
            turn[i] = ((x[i] == 0.0f) & (z[i] == 0.0f)) ? 0.0f : t;
        }
        // A cone's rays turn one way, so these branches are foreseen.
        size_t least = firstRay, most = firstRay;
        for (size_t i = firstRay; i < count; ++i) {
            if (turn[i] < lo) {
                lo = turn[i];
                least = i;
            }
            if (turn[i] > hi) {
                hi = turn[i];
                most = i;
            }
        }
        wedgeLo_[0] = x[least];
        wedgeLo_[1] = z[least];
        wedgeHi_[0] = x[most];
        wedgeHi_[1] = z[most];
    }
    // An arc under a half turn is kept as it is (slightly widened), and what lies wholly outside
    // the wedge between its first and last ray is left out; anything wider sorts the candidates
    // over the whole circle.
    wedge_ = any && hi - lo < 1.9f;
    if (hi - lo < 1.9f) {
        arcStart_ = Wrap(first + lo - kArcSlack);
        arcSpan_ = hi - lo + 2.0f * kArcSlack;
    } else {
        arcStart_ = 0.0f;
        arcSpan_ = 4.0f;
    }
    sectorCount_ = std::clamp(static_cast<int>(directions.size()), kMinSectors, kMaxSectors);
    sectorScale_ = static_cast<float>(sectorCount_) / arcSpan_;
    // The rays by sector. A cone's rays turn one way, so their sectors usually rise or fall
    // with their index and need no list; otherwise rayStart_[s + 1] runs ahead while filling and
    // ends as sector s + 1's start.
    const size_t n = static_cast<size_t>(sectorCount_);
    rayStart_.assign(n + 2, 0);
    raySectors_.resize(count);
    shadow_.assign(n, -INFINITY);
    {
        int* __restrict sector = raySectors_.data();
        const float* __restrict angle = rayAngles_.data();
        const float* __restrict x = dirX_.data();
        const float* __restrict z = dirZ_.data();
        for (size_t i = 0; i < count; ++i) {
            const int s = Sector(Wrap(angle[i] - arcStart_));
            sector[i] = ((x[i] == 0.0f) & (z[i] == 0.0f)) ? -1 : s;
        }
    }
    // Sectors are never negative, so the first ray always counts as rising, and a ray without a
    // direction breaks both runs.
    int rising = raySectors_[0] >= 0, falling = rising;
    for (size_t i = 1; i < count; ++i) {
        const int s = raySectors_[i], previous = raySectors_[i - 1];
        rising &= (s >= previous) & (s >= 0);
        falling &= (s <= previous) & (s >= 0);
    }
    for (size_t i = 0; i < count; ++i) {
        const int s = raySectors_[i];
        if (s < 0) continue;
        ++rayStart_[static_cast<size_t>(s) + 2];
        shadow_[static_cast<size_t>(s)] = maxLength_;
    }
    rayTurn_ = rising ? 1 : (falling ? -1 : 0);
    for (size_t s = 2; s <= n + 1; ++s) rayStart_[s] += rayStart_[s - 1];
    if (rayTurn_ != 0) {
        rayStart_.erase(rayStart_.begin());
    } else {
        rayOrder_.resize(static_cast<size_t>(rayStart_[n + 1]));
        for (size_t i = 0; i < directions.size(); ++i) {
            int s = raySectors_[i];
            if (s >= 0) rayOrder_[static_cast<size_t>(rayStart_[static_cast<size_t>(s) + 1]++)] = static_cast<int>(i);
        }
        rayStart_.pop_back();
    }
    const size_t slots = static_cast<size_t>(rayStart_[n]);
    slotX_.resize(slots + kBlock);
    slotZ_.resize(slots + kBlock);
    {
        float* __restrict sx = slotX_.data();
        float* __restrict sz = slotZ_.data();
        const float* __restrict x = dirX_.data();
        const float* __restrict z = dirZ_.data();
        if (rayTurn_ > 0) {
            std::copy(x, x + slots, sx);
            std::copy(z, z + slots, sz);
        } else if (rayTurn_ < 0) {
            std::reverse_copy(x, x + slots, sx);
            std::reverse_copy(z, z + slots, sz);
        } else {
            raySlot_.resize(count);
            for (size_t k = 0; k < slots; ++k) {
                const size_t ray = static_cast<size_t>(rayOrder_[k]);
                sx[k] = x[ray];
                sz[k] = z[ray];
                raySlot_[ray] = static_cast<int>(k);
            }
        }
        std::fill(sx + slots, sx + slots + kBlock, 0.0f);
        std::fill(sz + slots, sz + slots + kBlock, 0.0f);
    }
    slotDistance_.assign(slots + kBlock, maxLength_);
    slotFace_.assign(slots + kBlock, -1);
    nearestShadow_ = maxLength_;
    uncovered_ = 0;
}

bool RayFan::Covered(float distance) const {
    if (!level_) return false;
    if (uncovered_ < shadow_.size() && !(shadow_[uncovered_] < distance)) return false;
    for (size_t s = 0; s < shadow_.size(); ++s) {
        if (!(shadow_[s] < distance)) {
            uncovered_ = s;
            return false;
        }
    }
    return true;
}

bool RayFan::Shadowed(int first, int last, float distance) const {
    auto covered = [&](int from, int to) {
        for (int s = from; s <= to; ++s) {
            if (!(shadow_[static_cast<size_t>(s)] < distance)) return false;
        }
        return true;
    };
    return first <= last ? covered(first, last) : covered(first, sectorCount_ - 1) && covered(0, last);
}

bool RayFan::Hidden(const Aabb& bounds) const {
    if (!level_) return false;
    const float lo0 = bounds.min.x - origin_.x, hi0 = bounds.max.x - origin_.x;
    const float lo2 = bounds.min.z - origin_.z, hi2 = bounds.max.z - origin_.z;
    const float gap = Gap(lo0, hi0, lo2, hi2);
    const float nearest = gap * (1.0f - kBallSlack) - kBallSlack;
    // Nearer than every sector's shadow: no need to find its sectors.
    if (!(gap >= kCloseWall) || !(nearest > nearestShadow_)) return false;
    int first, last;
    if (!RectangleSectors(1.0f, 0.0f, 0.0f, 1.0f, lo0, hi0, lo2, hi2, first, last)) return true;
    return Shadowed(first, last, nearest);
}

int RayFan::Sector(float relative) const {
    int s = static_cast<int>(relative * sectorScale_);
    return std::clamp(s, 0, sectorCount_ - 1);
}

bool RayFan::SectorRange(float from, float width, int& first, int& last) const {
    float start = Wrap(from - arcStart_);
    if (arcSpan_ >= 4.0f) {
        first = Sector(start);
        last = Sector(Wrap(start + width));
        return true;
    }
    if (start <= arcSpan_) {
        first = Sector(start);
        last = Sector(std::min(start + width, arcSpan_));
        return true;
    }
    if (start + width >= 4.0f) {
        first = 0;
        last = Sector(std::min(start + width - 4.0f, arcSpan_));
        return true;
    }
    return false;  // outside the fan's arc
}

void RayFan::AddWall(PhysicsCollider& collider, Vec3 o) {
    const OrientedBox& box = collider.WorldBox();
    const Vec3& h = box.halfExtents;
    // The vertical slab: a level ray at another height misses the box whatever its heading.
    if (std::fabs(o.y) > h.y) return;
    Wall w;
    w.ax = box.axis[0].x;
    w.ay = box.axis[0].y;
    w.az = box.axis[0].z;
    w.bx = box.axis[2].x;
    w.by = box.axis[2].y;
    w.bz = box.axis[2].z;
    w.lo0 = -h.x - o.x;
    w.hi0 = h.x - o.x;
    w.lo2 = -h.z - o.z;
    w.hi2 = h.z - o.z;
    const float gap = Gap(w.lo0, w.hi0, w.lo2, w.hi2);
    w.nearest = std::max(0.0f, gap * (1.0f - kBallSlack) - kBallSlack);
    if (w.nearest > maxLength_) return;
    w.collider = &collider;

    if (gap >= kCloseWall) {
        if (!RectangleSectors(w.ax, w.az, w.bx, w.bz, w.lo0, w.hi0, w.lo2, w.hi2, w.firstSector, w.lastSector))
            return;
    } else {
        w.firstSector = 0;
        w.lastSector = sectorCount_ - 1;
    }
    // Behind walls already met on all its rays.
    if (Shadowed(w.firstSector, w.lastSector, w.nearest)) return;
    walls_.push_back(w);
    CastWall(walls_.size() - 1);
}

bool RayFan::RectangleSectors(float ax, float az, float bx, float bz, float lo0, float hi0, float lo2, float hi2,
                              int& first, int& last) const {
    // The directions of the two corners on the rectangle's outline, picked by the side (or
    // corner) of the rectangle the origin faces.
    first = 0;
    last = sectorCount_ - 1;
    const bool out0 = lo0 > 0.0f || hi0 < 0.0f, out2 = lo2 > 0.0f || hi2 < 0.0f;
    const float near0 = lo0 > 0.0f ? lo0 : hi0, far0 = lo0 > 0.0f ? hi0 : lo0;
    const float near2 = lo2 > 0.0f ? lo2 : hi2, far2 = lo2 > 0.0f ? hi2 : lo2;
    float u[2], v[2];
    if (out0 && out2) {
        u[0] = near0, v[0] = far2, u[1] = far0, v[1] = near2;
    } else if (out0) {
        u[0] = u[1] = near0, v[0] = lo2, v[1] = hi2;
    } else {
        u[0] = lo0, u[1] = hi0, v[0] = v[1] = near2;
    }
    const float ref = PseudoAngle(ax * u[0] + bx * v[0], az * u[0] + bz * v[0]);
    const float delta = WrapSigned(PseudoAngle(ax * u[1] + bx * v[1], az * u[1] + bz * v[1]) - ref);
    const float lo = std::min(0.0f, delta), hi = std::max(0.0f, delta);
    const float width = hi - lo + 2.0f * kArcSlack;
    return width >= 1.9f || SectorRange(ref + lo - kArcSlack, width, first, last);
}

bool RayFan::OutsideWedge(const Aabb& bounds) const {
    // The bounds' footprint as a disc, widened against rounding.
    float cx = (bounds.min.x + bounds.max.x) * 0.5f - origin_.x, cz = (bounds.min.z + bounds.max.z) * 0.5f - origin_.z;
    float ex = bounds.max.x - bounds.min.x, ez = bounds.max.z - bounds.min.z;
    float r = 0.5f * std::sqrt(ex * ex + ez * ez) * (1.0f + kBallSlack) + kBallSlack +
              1e-5f * (std::fabs(cx) + std::fabs(cz));
    return wedgeLo_[0] * cz - wedgeLo_[1] * cx < -r || cx * wedgeHi_[1] - cz * wedgeHi_[0] < -r;
}

bool RayFan::Misses(const Aabb& bounds) const {
    if (!level_) return false;
    const float gx = std::max({bounds.min.x - origin_.x, origin_.x - bounds.max.x, 0.0f});
    const float gz = std::max({bounds.min.z - origin_.z, origin_.z - bounds.max.z, 0.0f});
    const float reach = maxLength_ * (1.0f + kBallSlack) + kBallSlack;
    return gx * gx + gz * gz > reach * reach || (wedge_ && OutsideWedge(bounds));
}

void RayFan::Add(PhysicsCollider& collider) {
    if (Misses(collider.Bounds())) return;
    Vec3 center;
    float radius = 0;
    Vec3 localOrigin;
    // Balls and upright capsules: the heights of their axis and the radius round it.
    bool upright = false;
    float low = 0, high = 0, round = 0;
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
            upright = true;
            low = high = s.center.y;
            round = s.radius;
            break;
        }
        case ShapeKind::CAPSULE: {
            const Capsule& c = collider.WorldCapsule();
            if (SignedDistance(c, origin_) <= 0.0f) return;
            center = (c.a + c.b) * 0.5f;
            radius = (c.b - c.a).Length() * 0.5f + c.radius;
            upright = c.a.x == c.b.x && c.a.z == c.b.z;
            low = std::min(c.a.y, c.b.y);
            high = std::max(c.a.y, c.b.y);
            round = c.radius;
            break;
        }
    }
    if (level_ && upright) {
        // The fan's plane cuts it, if at all, within the disc of its radius round its axis: a
        // ball of that radius centred there bounds all a ray can meet, far tighter than the
        // ball round a standing capsule.
        const float reach = round * (1.0f + kBallSlack) + kBallSlack;
        if (origin_.y < low - reach || origin_.y > high + reach) return;
        center.y = origin_.y;
        radius = round;
    }
    radius = radius * (1.0f + kBallSlack) + kBallSlack;
    Vec3 toCenter = center - origin_;
    float dist2 = toCenter.SqrLength();
    float dist = std::sqrt(dist2);
    float nearest = std::max(0.0f, dist - radius);
    if (nearest > maxLength_) return;
    float cone = dist > radius ? std::sqrt(dist2 - radius * radius) : -INFINITY;
    Other other{nearest, cone, toCenter, localOrigin, 0, sectorCount_ - 1, &collider, false, {}};
    if (level_ && collider.Kind() == ShapeKind::CAPSULE && Standing(collider.WorldCapsule())) {
        other.levelForm = true;
        other.level = LevelRaysFrom(collider.WorldCapsule(), origin_);
    }
    if (level_) {
        // The ball's arc in the plane of the rays: its slice there is no wider than the ball.
        float flat = std::sqrt(toCenter.x * toCenter.x + toCenter.z * toCenter.z);
        float sine = radius / flat;
        if (flat > 0.0f && sine < 0.9f) {
            float cosine = std::sqrt(1.0f - sine * sine);
            float fromX = toCenter.x * cosine + toCenter.z * sine, fromZ = toCenter.z * cosine - toCenter.x * sine;
            float toX = toCenter.x * cosine - toCenter.z * sine, toZ = toCenter.z * cosine + toCenter.x * sine;
            float from = PseudoAngle(fromX, fromZ);
            float width = Wrap(PseudoAngle(toX, toZ) - from) + 2.0f * kArcSlack;
            if (width < 1.9f && !SectorRange(from - kArcSlack, width, other.firstSector, other.lastSector)) return;
        }
    }
    others_.push_back(other);
}

void RayFan::Sectors::Fill(const std::vector<Other>& items, const std::vector<float>& shadow) {
    // A counting sort of the items into their sectors, keeping the items' order; an item beyond
    // a sector's shadow cannot be any of its rays' answer.
    const int sectors = static_cast<int>(shadow.size());
    auto each = [&](const Other& item, auto&& visit) {
        auto maybe = [&](int s) {
            if (item.nearest <= shadow[static_cast<size_t>(s)]) visit(static_cast<size_t>(s));
        };
        if (item.firstSector <= item.lastSector) {
            for (int s = item.firstSector; s <= item.lastSector; ++s) maybe(s);
        } else {
            for (int s = item.firstSector; s < sectors; ++s) maybe(s);
            for (int s = 0; s <= item.lastSector; ++s) maybe(s);
        }
    };
    const size_t n = static_cast<size_t>(sectors);
    start.assign(n + 1, 0);
    for (const Other& item : items) each(item, [this](size_t s) { ++start[s + 1]; });
    for (size_t s = 0; s < n; ++s) start[s + 1] += start[s];
    index.resize(static_cast<size_t>(start[n]));
    // start[s] runs ahead while filling and is shifted back after.
    for (size_t i = 0; i < items.size(); ++i)
        each(items[i], [&](size_t s) { index[static_cast<size_t>(start[s]++)] = static_cast<int>(i); });
    for (size_t s = n; s > 0; --s) start[s] = start[s - 1];
    start[0] = 0;
}

void RayFan::Finish() {
    std::sort(others_.begin(), others_.end(), [](const Other& x, const Other& y) {
        return x.nearest < y.nearest || (x.nearest == y.nearest && x.collider->Id() < y.collider->Id());
    });
    // A candidate beyond a sector's shadow cannot answer any of its rays.
    if (level_) otherSectors_.Fill(others_, shadow_);
}

void RayFan::CastWall(size_t j) {
    // Copies of the wall and of the lists' places: the answers written below could otherwise
    // alias them in the compiler's eyes, and every ray would read them again.
    const Wall w = walls_[j];
    const float* const xs = slotX_.data();
    const float* const zs = slotZ_.data();
    float* const distances = slotDistance_.data();
    int* const faces = slotFace_.data();
    const int* const starts = rayStart_.data();
    float* const shadows = shadow_.data();
    const Float4 ax = Splat4(w.ax), az = Splat4(w.az), bx = Splat4(w.bx), bz = Splat4(w.bz);
    const Float4 lo0 = Splat4(w.lo0), hi0 = Splat4(w.hi0), lo2 = Splat4(w.lo2), hi2 = Splat4(w.hi2);
    const Float4 nearest = Splat4(w.nearest);
    // A ray along a slab misses when the origin lies outside it.
    const Mask4 outside0 = Mask4{} - ((w.lo0 > 0.0f || w.hi0 < 0.0f) ? 1 : 0);
    const Mask4 outside2 = Mask4{} - ((w.lo2 > 0.0f || w.hi2 < 0.0f) ? 1 : 0);
    const Mask4 wallFace = Mask4{} + (static_cast<int>(j) << 2);
    // One slab of the general box test, in the same arithmetic: where the ray enters and leaves
    // it (endless for a ray along it), and whether a ray along it misses.
    auto slab = [](Float4 d, Float4 lo, Float4 hi, Mask4 outside, Float4& enter, Float4& leave) {
        const Mask4 along = Abs(d) < kParallel;
        const Float4 inv = 1.0f / d;
        const Float4 t1 = lo * inv, t2 = hi * inv;
        // t1 > t2 ? t2 : t1 and t1 > t2 ? t1 : t2.
        enter = along ? -INFINITY : Min4(t2, t1);
        leave = along ? INFINITY : Max4(t1, t2);
        return along & outside;
    };
    // The box test on the rays of slots k to k + 3 (those from `to` on left alone): where each
    // enters, whether that is an answer no farther than its nearest so far, and the face.
    auto test = [&](int k, int to, Float4 distance, Float4& tNear, Mask4& face) {
        const Float4 dx = LoadFloat4(xs + k), dz = LoadFloat4(zs + k);
        const Float4 d0 = dx * ax + dz * az, d2 = dx * bx + dz * bz;
        // Both slabs whatever the first says, without the general test's early exits: a miss
        // after the first slab stays a miss after the second, and the rest is the same.
        Float4 enter0, leave0, enter2, leave2;
        const Mask4 along = slab(d0, lo0, hi0, outside0, enter0, leave0) | slab(d2, lo2, hi2, outside2, enter2, leave2);
        // The nearer entry as the general test picks it, slab 0 first from -infinity.
        const Float4 tNear0 = Max4(enter0, Splat4(-INFINITY));
        const Mask4 near2 = enter2 > tNear0;
        tNear = Max4(enter2, tNear0);
        const Float4 tFar = Min4(leave2, leave0);
        face = wallFace | (near2 & 2) | (((near2 ? d2 : d0) > 0.0f) & 1);
        // The general test's misses, of which three follow from the rest here: an entry on
        // neither slab leaves tNear at -infinity, and tNear (never NaN) >= 0 with tNear <= tFar
        // leaves no tFar < 0; the nearest bound is never NaN, so the greater of the two is
        // farther than `distance` when either is.
        const Float4 farther = Max4(nearest, tNear);
        const Mask4 miss = along | (tNear > tFar) | (tNear < 0.0f) | (farther > distance);
        return ~miss & (kLanes + k < to);
    };
    // The ranges of slots of the wall's sectors: one, or two round the end of a whole circle.
    int ranges[2][2] = {{starts[w.firstSector], starts[w.lastSector + 1]}, {0, 0}};
    if (w.firstSector > w.lastSector) {
        ranges[0][1] = starts[sectorCount_];
        ranges[1][1] = starts[w.lastSector + 1];
    }
    // Each block of the wall's slots, with the answers so far and what the test says of it.
    auto blocks = [&](auto&& use) {
        for (const auto& range : ranges) {
            for (int k = range[0], to = range[1]; k < to; k += kBlock) {
                const Float4 distance = LoadFloat4(distances + k);
                const Mask4 old = LoadInt4(faces + k);
                Float4 tNear;
                Mask4 face;
                const Mask4 found = test(k, to, distance, tNear, face);
                use(k, distance, old, found, tNear, face);
            }
        }
    };
    // The nearest entry wins whatever order the walls come in; an equal one is left to the pass
    // below, which is rarely needed.
    Mask4 ties{};
    blocks([&](int k, Float4 distance, Mask4 old, Mask4 found, Float4 tNear, Mask4 face) {
        const Mask4 take = found & ((old < 0) | (tNear < distance));
        ties |= found & (tNear == distance);
        StoreFloat4(distances + k, take ? tNear : distance);
        StoreInt4(faces + k, take ? face : old);
    });
    // Equal distances go to the older collider, as in a single ray.
    if (Any4(ties)) {
        const uint32_t id = w.collider->Id();
        blocks([&](int k, Float4 distance, Mask4 old, Mask4 found, Float4 tNear, Mask4 face) {
            const Mask4 tie = found & (old >= 0) & (tNear == distance);
            for (int lane = 0; lane < kBlock; ++lane) {
                if (tie[lane] == 0 || (old[lane] >> 2) == static_cast<int>(j)) continue;
                if (id < walls_[static_cast<size_t>(old[lane] >> 2)].collider->Id()) faces[k + lane] = face[lane];
            }
        });
    }
    // Each sector's shadow anew, from its rays' answers.
    float nearestShadow = nearestShadow_;
    auto run = [&](int first, int last) {
        int from = starts[first];
        for (int s = first; s <= last; ++s) {
            const int to = starts[s + 1];
            if (from != to) {
                // Most sectors hold one ray: no loop for it.
                float farthest = std::max(-INFINITY, distances[from]);
                for (int k = from + 1; k < to; ++k) farthest = std::max(farthest, distances[k]);
                shadows[s] = farthest;
                nearestShadow = std::min(nearestShadow, farthest);
            }
            from = to;
        }
    };
    if (w.firstSector <= w.lastSector) {
        run(w.firstSector, w.lastSector);
    } else {
        run(w.firstSector, sectorCount_ - 1);
        run(0, w.lastSector);
    }
    nearestShadow_ = nearestShadow;
}

void RayFan::CastOther(const Other& c, Vec3 direction, float& bestDistance, PhysicsCollider*& best,
                       RayIntersection& hit) const {
    if (Vec3::Dot(direction, c.toCenter) < c.cone) return;
    RayIntersection candidateHit;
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
            // Add left out a capsule round the origin, as the capsule test would.
            found = c.levelForm ? IntersectLevelRay(c.collider->WorldCapsule(), c.level, origin_, direction,
                                                    bestDistance, candidateHit)
                                : IntersectRay(c.collider->WorldCapsule(), origin_, direction, bestDistance, candidateHit);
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

PhysicsCollider* RayFan::CastOthers(size_t ray, float& bestDistance, PhysicsCollider* best,
                                    RayIntersection& hit) const {
    const Vec3 direction = Direction(ray);
    if (!level_) {
        if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) return nullptr;
        for (const Other& c : others_) {
            if (c.nearest > bestDistance) break;
            CastOther(c, direction, bestDistance, best, hit);
        }
        return best;
    }
    const size_t s = static_cast<size_t>(raySectors_[ray]);
    for (int k = otherSectors_.start[s], end = otherSectors_.start[s + 1]; k < end; ++k) {
        const Other& c = others_[static_cast<size_t>(otherSectors_.index[static_cast<size_t>(k)])];
        if (c.nearest > bestDistance) break;
        CastOther(c, direction, bestDistance, best, hit);
    }
    return best;
}

}  // namespace engine
