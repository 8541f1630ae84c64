// Fans of rays on wall levels: level fans take the walls' plane path, everything else the
// general one, and every ray must get exactly the answer of trying every collider.

#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/RayIntersection.h"
#include "tests/engine/physics/BareWorld.h"
#include "tests/engine/physics/RandomSolids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;
using physics_test::BareWorld;
using physics_test::RandomSolids;

namespace {

constexpr int kSeen = 0, kUnseen = 1;
constexpr uint32_t kMask = 1u << kSeen;

// Upright walls (2 high, on the floor) over 70 x 70 units, some square to the axes, with tilted
// boxes, upright capsules (people), balls, triggers and walls on a layer the rays ignore.
// The nearest entry over every collider the mask sees, ties to the older collider.
const PhysicsCollider* BruteForce(const std::vector<PhysicsCollider*>& colliders, Vec3 o, Vec3 d, float maxDistance,
                                  RayIntersection& best) {
    const PhysicsCollider* found = nullptr;
    for (const PhysicsCollider* c : colliders) {
        RayIntersection hit;
        if (c->IsTrigger() || ((kMask >> c->Layer()) & 1u) == 0) continue;
        if (!c->IntersectRay(o, d, found ? best.distance : maxDistance, hit)) continue;
        if (!found || hit.distance < best.distance || (hit.distance == best.distance && c->Id() < found->Id())) {
            found = c;
            best = hit;
        }
    }
    return found;
}

// Casts the fan and checks every ray against BruteForce, and the same fan's stops against its
// hits bit for bit; returns how many rays hit.
int ExpectFanMatchesBruteForce(PhysicsWorld& world, const std::vector<PhysicsCollider*>& colliders, Vec3 origin,
                               const std::vector<Vec3>& dirs, float range) {
    std::vector<RaycastHit> hits(dirs.size());
    int hitCount = world.RaycastFan(origin, dirs, range, kMask, hits);
    std::vector<RayStop> stops(dirs.size());
    EXPECT_EQ(world.RaycastFanStops(origin, dirs, range, kMask, stops), hitCount);
    for (size_t i = 0; i < dirs.size(); ++i) {
        EXPECT_EQ(stops[i].hit, hits[i].physicsCollider != nullptr) << "ray " << i;
        EXPECT_EQ(std::memcmp(&stops[i].point, &hits[i].point, sizeof(Vec3)), 0) << "ray " << i;
        EXPECT_EQ(std::memcmp(&stops[i].distance, &hits[i].distance, sizeof(float)), 0) << "ray " << i;
        if (::testing::Test::HasFailure()) break;
    }
    int expectedHits = 0;
    for (size_t i = 0; i < dirs.size(); ++i) {
        RayIntersection best;
        const PhysicsCollider* expected = BruteForce(colliders, origin, dirs[i].Normalized(), range, best);
        expectedHits += expected != nullptr;
        EXPECT_EQ(hits[i].physicsCollider, expected) << "ray " << i;
        if (expected) {
            EXPECT_EQ(hits[i].distance, best.distance) << "ray " << i;
            EXPECT_EQ(hits[i].normal, best.normal) << "ray " << i;
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(hitCount, expectedHits);
    return hitCount;
}

class WallLevel {
public:
    explicit WallLevel(int walls) : random(walls) {
        for (int i = 0; i < walls; ++i) {
            float yaw = i % 10 == 0 ? 0.0f : (i % 10 == 1 ? 90.0f : random.Uniform(0, 180));
            Vec3 size{random.Uniform(2, 8), 2, random.Uniform(0.3f, 1)};
            colliders.push_back(t.Box(Spot(1), size, Quat::Euler(0, yaw, 0), i % 17 == 0 ? kUnseen : kSeen, i % 23 == 0));
        }
        for (int i = 0; i < walls / 10; ++i) {
            colliders.push_back(t.Box(Spot(1), {random.Uniform(0.5f, 3), random.Uniform(0.5f, 3), random.Uniform(0.5f, 3)},
                                      random.Rotation()));
            colliders.push_back(t.Pill(Spot(0.9f), 0.3f, 1.8f));
            colliders.push_back(t.Ball(Spot(random.Uniform(0, 2)), random.Uniform(0.2f, 1)));
        }
    }

    Vec3 Spot(float y) { return {random.Uniform(-35, 35), y, random.Uniform(-35, 35)}; }

    BareWorld t;
    RandomSolids random;
    std::vector<PhysicsCollider*> colliders;
};

// Directions turned about world up from `facing`, `from` to `to` degrees in steps of `step`, as
// the arc meshes make them (optionally tipped out of the floor's plane).
std::vector<Vec3> Fan(float facing, float from, float to, float step, float tip = 0) {
    std::vector<Vec3> out;
    Vec3 forward = Quat::Euler(tip, facing, 0) * Vec3::Forward();
    for (float a = from; a <= to; a += step) {
        float s = std::sin(a * kDeg2Rad), c = std::cos(a * kDeg2Rad);
        out.push_back({forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s});
    }
    return out;
}

}  // namespace

TEST(RayFans, EveryRayOfAFanOnAWallLevelIsTheNearestEntryOverEveryCollider) {
    struct Level { int walls; int origins; };
    struct Shape { const char* name; float from, to, step, tip, range; };
    const Level kLevels[] = {{200, 40}, {2000, 12}};
    const Shape kFans[] = {
        {"cone", -45, 45, 1, 0, 12},
        {"disc", 0, 360, 1, 0, 12},
        {"wide fan", -100, 100, 3, 0, 20},
        {"endless cone", -30, 30, 2, 0, FLT_MAX},
        {"tipped cone", -45, 45, 1, 4, 12},
    };
    // Heights inside the walls, on their top face, above them.
    const float kHeights[] = {0.1f, 1.0f, 2.0f, 2.5f};
    for (const Level& level : kLevels) {
        WallLevel w(level.walls);
        for (int n = 0; n < level.origins; ++n) {
            Vec3 origin = w.Spot(kHeights[n % 4]);
            if (n % 5 == 4) {
                // Almost against a wall's face, where its corners' directions are roughest.
                const OrientedBox& box = w.colliders[static_cast<size_t>(n)]->WorldBox();
                origin = box.center + box.axis[2] * (box.halfExtents.z + 0.01f);
                origin.y = 0.5f;
            }
            float facing = w.random.Uniform(0, 360);
            for (const Shape& shape : kFans) {
                SCOPED_TRACE(std::to_string(level.walls) + " walls, origin " + std::to_string(n) + ", " + shape.name);
                std::vector<Vec3> dirs = Fan(facing, shape.from, shape.to, shape.step, shape.tip);
                ExpectFanMatchesBruteForce(w.t.world, w.colliders, origin, dirs, shape.range);
                ASSERT_FALSE(HasFailure());
            }
        }
    }
}

// One wall seen from every side and corner, square to the axes and turned, by a whole disc and by
// narrow cones whose arc runs across the direction where angles wrap round; what the pass must
// leave out is placed beside it.
TEST(RayFans, AWallSeenFromEverySideStopsExactlyTheRaysOfItsOutline) {
    struct Case { const char* name; float yaw; float height; bool seen; };
    const Case kWalls[] = {
        {"square", 0, 1.0f, true},
        {"quarter turn", 90, 1.0f, true},
        {"turned", 37, 1.0f, true},
        {"turned the other way", -141, 1.0f, true},
        {"rays on its top face", 37, 2.0f, true},
        {"rays above it", 37, 2.01f, false},
    };
    for (const Case& c : kWalls) {
        BareWorld t;
        std::vector<PhysicsCollider*> colliders;
        colliders.push_back(t.Box({0, 1, 0}, {6, 2, 1}, Quat::Euler(0, c.yaw, 0)));
        // Left out: a trigger and a wall on a layer the rays ignore, each in front of the wall on
        // one side, and a wall far beyond the fans' reach.
        colliders.push_back(t.Box({0, 1, 2.5f}, {2, 2, 0.2f}, Quat::Identity(), kSeen, true));
        colliders.push_back(t.Box({0, 1, -2.5f}, {2, 2, 0.2f}, Quat::Identity(), kUnseen));
        colliders.push_back(t.Box({40, 1, 0}, {2, 2, 20}));
        int seen = 0;
        // Origins round the wall at two distances: in front of each face and of each corner.
        for (int k = 0; k < 16; ++k) {
            float angle = static_cast<float>(k) * 22.5f * kDeg2Rad;
            float distance = k % 2 == 0 ? 4.0f : 7.5f;
            Vec3 origin{distance * std::cos(angle), c.height, distance * std::sin(angle)};
            float toWall = std::atan2(-origin.x, -origin.z) * kRad2Deg;  // the facing that looks at the wall
            SCOPED_TRACE(std::string(c.name) + ", origin " + std::to_string(k));
            seen += ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(0, 0, 360, 0.5f), 12);
            seen += ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(toWall, -20, 20, 1), 12);
            // Cones whose arc crosses the direction of +x, -x, +z and -z, where the wall need not be.
            for (float facing : {90.0f, 270.0f, 0.0f, 180.0f})
                seen += ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(facing, -10, 10, 0.5f), 12);
            // Too short to reach it (no point of it lies within 0.9 of the nearer origins).
            EXPECT_EQ(ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(toWall, -20, 20, 1), 0.9f), 0);
            if (HasFailure()) return;
        }
        if (c.seen) {
            EXPECT_GT(seen, 0) << c.name;
        } else {
            EXPECT_EQ(seen, 0) << c.name;
        }
    }
}

TEST(RayFans, RaysFromInsideAWallLeaveItOutAndMeetWhatLiesBeyond) {
    BareWorld t;
    std::vector<PhysicsCollider*> colliders;
    colliders.push_back(t.Box({0, 1, 0}, {6, 2, 1}, Quat::Euler(0, 30, 0)));
    colliders.push_back(t.Box({0, 1, 5}, {6, 2, 1}, Quat::Euler(0, -20, 0)));
    colliders.push_back(t.Box({5, 1, -3}, {1, 2, 6}));
    for (Vec3 origin : {Vec3{0, 1, 0}, Vec3{2, 0.5f, 1}, Vec3{-1, 1.9f, -0.4f}}) {
        SCOPED_TRACE("origin " + std::to_string(origin.x) + ", " + std::to_string(origin.z));
        int hits = ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(0, 0, 360, 1), 12);
        EXPECT_GT(hits, 0);
        ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(45, -45, 45, 1), 12);
    }
}

// Level fans bound balls and standing capsules by the disc round their axis rather than by their
// whole ball; fans at every height of their outline (just under and over it, at the caps' rims,
// through the caps) must still meet them exactly, and so must fans past tilted and zero-length
// capsules, which keep the ball.
TEST(RayFans, BallsAndCapsulesAreMetAtEveryHeightOfTheirOutline) {
    struct Case { const char* name; float radius, height; Quat rotation; bool ball; };
    const Case kSolids[] = {
        {"standing capsule", 0.3f, 1.8f, Quat::Identity(), false},
        {"zero-length capsule", 0.5f, 0.8f, Quat::Identity(), false},
        {"tilted capsule", 0.3f, 1.8f, Quat::Euler(25, 0, 0), false},
        {"lying capsule", 0.3f, 1.8f, Quat::Euler(0, 30, 90), false},
        {"ball", 0.6f, 0, Quat::Identity(), true},
    };
    for (const Case& c : kSolids) {
        BareWorld t;
        std::vector<PhysicsCollider*> colliders;
        const Vec3 at{0, 1, 0};
        colliders.push_back(c.ball ? t.Ball(at, c.radius) : t.Pill(at, c.radius, c.height, c.rotation));
        // A wall behind it for the rays that pass it, and a ball beside it.
        colliders.push_back(t.Box({0, 1, -6}, {12, 4, 0.5f}));
        colliders.push_back(t.Ball({1.5f, 1, 0}, 0.4f));
        const Aabb bounds = colliders[0]->Bounds();
        const float top = c.ball ? at.y : at.y + std::max(0.0f, c.height * 0.5f - c.radius);
        const float heights[] = {bounds.min.y - 0.01f, bounds.min.y + 1e-3f, at.y, top, top + c.radius * 0.5f,
                                 bounds.max.y - 1e-3f, bounds.max.y, bounds.max.y + 0.01f};
        int met = 0;
        for (float y : heights) {
            for (int k = 0; k < 8; ++k) {
                const float angle = static_cast<float>(k) * 45.0f * kDeg2Rad;
                // Far off, and close enough for the disc's arc to span many rays.
                const float distance = k % 2 == 0 ? 5.0f : c.radius + 0.2f;
                Vec3 origin{distance * std::sin(angle), y, distance * std::cos(angle)};
                const float toSolid = std::atan2(-origin.x, -origin.z) * kRad2Deg;
                SCOPED_TRACE(std::string(c.name) + ", height " + std::to_string(y) + ", origin " + std::to_string(k));
                ExpectFanMatchesBruteForce(t.world, colliders, origin, Fan(0, 0, 360, 1), 12);
                std::vector<RaycastHit> hits(161);
                std::vector<Vec3> dirs = Fan(toSolid, -40, 40, 0.5f);
                ExpectFanMatchesBruteForce(t.world, colliders, origin, dirs, 12);
                t.world.RaycastFan(origin, dirs, 12, kMask, hits);
                for (const RaycastHit& hit : hits) met += hit.physicsCollider == colliders[0];
                if (HasFailure()) return;
            }
        }
        EXPECT_GT(met, 0) << c.name;
    }
}

// Cells whose every ray already stops at nearer walls are passed over; what shows through a gap
// one or two rays wide between the nearer walls must still be met.
TEST(RayFans, WhatShowsThroughAGapBetweenNearerWallsIsMet) {
    BareWorld t;
    RandomSolids random(7);
    std::vector<PhysicsCollider*> colliders;
    // Two walls in a row 3 ahead with a gap of 0.1 between them.
    colliders.push_back(t.Box({-8.05f, 1, 3}, {16, 2, 0.5f}));
    colliders.push_back(t.Box({8.05f, 1, 3}, {16, 2, 0.5f}));
    PhysicsCollider* behindGap = t.Ball({0, 1, 9}, 0.3f);
    colliders.push_back(behindGap);
    colliders.push_back(t.Box({0.5f, 1, 15}, {3, 2, 0.5f}, Quat::Euler(0, 20, 0)));
    // Crowds behind the row, clear of the line of sight through the gap.
    for (int i = 0; i < 150; ++i) {
        Vec3 spot{random.Uniform(1.5f, 20), 1, random.Uniform(4, 24)};
        if (i % 2 == 0) spot.x = -spot.x;
        if (i % 3 == 0) {
            colliders.push_back(t.Pill(spot, 0.3f, 1.8f));
        } else {
            colliders.push_back(t.Box(spot, {random.Uniform(1, 4), 2, 0.4f}, Quat::Euler(0, random.Uniform(0, 180), 0)));
        }
    }
    int throughGap = 0;
    for (Vec3 origin : {Vec3{0, 1, 0}, Vec3{0.02f, 0.5f, 1.5f}, Vec3{-2, 1.5f, 0.5f}}) {
        const float toGap = std::atan2(-origin.x, 3 - origin.z) * kRad2Deg;
        for (float step : {0.1f, 1.0f}) {
            SCOPED_TRACE("origin " + std::to_string(origin.x) + ", step " + std::to_string(step));
            std::vector<Vec3> dirs = Fan(toGap, -45, 45, step);
            std::vector<RaycastHit> hits(dirs.size());
            ExpectFanMatchesBruteForce(t.world, colliders, origin, dirs, 30);
            t.world.RaycastFan(origin, dirs, 30, kMask, hits);
            for (const RaycastHit& hit : hits) throughGap += hit.physicsCollider == behindGap;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(throughGap, 0);
}

// Rays without a usable direction (zero, too short to scale, NaN) cast nothing wherever they sit
// in the fan, and neither they nor the fan's order (turning either way, or shuffled) may shift
// the arc the other rays are sorted by: those must still meet exactly what trying every
// collider meets.
TEST(RayFans, RaysWithoutADirectionCastNothingAndTheRestStayExact) {
    struct Case { const char* name; std::vector<size_t> blanks; Vec3 blank; int order; };
    const Vec3 kZero{}, kTiny{1e-7f, 0, 0}, kNan{std::nanf(""), 0, 0};
    const Case kCases[] = {
        {"zero first", {0}, kZero, 1},
        {"zeros leading, in the middle and last", {0, 1, 2, 45, 90}, kZero, 1},
        {"too short to scale, first and last", {0, 90}, kTiny, 1},
        {"NaN first", {0}, kNan, 1},
        {"NaN in the middle", {30, 31}, kNan, 1},
        {"turning the other way, zero first", {0}, kZero, -1},
        {"turning the other way, NaN last", {90}, kNan, -1},
        {"shuffled, with a zero", {17}, kZero, 0},
    };
    WallLevel w(200);
    for (const Case& c : kCases) {
        int seen = 0;
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(std::string(c.name) + ", origin " + std::to_string(n));
            const Vec3 origin = w.Spot(1.0f);
            std::vector<Vec3> dirs = Fan(w.random.Uniform(0, 360), -45, 45, 1);
            if (c.order < 0) std::reverse(dirs.begin(), dirs.end());
            if (c.order == 0) {
                for (size_t i = dirs.size() - 1; i > 0; --i)
                    std::swap(dirs[i], dirs[static_cast<size_t>(w.random.Uniform(0, float(i) + 0.99f))]);
            }
            for (size_t i : c.blanks) dirs[i] = c.blank;
            std::vector<RaycastHit> hits(dirs.size());
            const int hitCount = w.t.world.RaycastFan(origin, dirs, 12, kMask, hits);
            int expectedHits = 0;
            for (size_t i = 0; i < dirs.size(); ++i) {
                const bool blank = std::find(c.blanks.begin(), c.blanks.end(), i) != c.blanks.end();
                RayIntersection best;
                const PhysicsCollider* expected =
                    blank ? nullptr : BruteForce(w.colliders, origin, dirs[i].Normalized(), 12, best);
                expectedHits += expected != nullptr;
                ASSERT_EQ(hits[i].physicsCollider, expected) << "ray " << i;
                if (expected) {
                    ASSERT_EQ(hits[i].distance, best.distance) << "ray " << i;
                    ASSERT_EQ(hits[i].normal, best.normal) << "ray " << i;
                }
            }
            EXPECT_EQ(hitCount, expectedHits);
            seen += expectedHits;
        }
        EXPECT_GT(seen, 0) << c.name;
    }
}

// Walls and cells behind nearer walls are left out when every sector of their arc is shadowed;
// wherever in that arc the one sector open through a gap falls, from either edge of the fan to
// its middle, the wall seen through the gap must still be met.
TEST(RayFans, WhatShowsThroughAGapIsMetWhereverTheGapFallsInTheFan) {
    BareWorld t;
    std::vector<PhysicsCollider*> colliders;
    colliders.push_back(t.Box({-8.05f, 1, 3}, {16, 2, 0.5f}));
    colliders.push_back(t.Box({8.05f, 1, 3}, {16, 2, 0.5f}));
    // Behind the row and across the whole fan.
    PhysicsCollider* behind = t.Box({0, 1, 10}, {40, 2, 0.5f});
    colliders.push_back(behind);
    const Vec3 origin{0.01f, 1, 0};
    const float toGap = std::atan2(-origin.x, 3 - origin.z) * kRad2Deg;
    // A third of a ray's step at a time, so the open sector takes every place among its neighbours.
    for (int k = 0; k <= 270; ++k) {
        const float offset = -45.0f + static_cast<float>(k) / 3.0f;
        SCOPED_TRACE("gap " + std::to_string(offset) + " degrees off the fan's middle");
        std::vector<Vec3> dirs = Fan(toGap - offset, -45, 45, 1);
        std::vector<RaycastHit> hits(dirs.size());
        ExpectFanMatchesBruteForce(t.world, colliders, origin, dirs, 30);
        t.world.RaycastFan(origin, dirs, 30, kMask, hits);
        int met = 0;
        for (const RaycastHit& hit : hits) met += hit.physicsCollider == behind;
        EXPECT_GT(met, 0);
        if (HasFailure()) return;
    }
}

// Walls are cast a few rays at a time, so fans of every size round a multiple of that, turning
// either way or shuffled, must still meet exactly what trying every collider meets; and where
// two walls share the face a ray enters, the ray goes to the older of them whichever the fan
// meets first (the nearer one, here).
TEST(RayFans, FansOfEverySizeGiveASharedFaceToTheOlderWall) {
    struct Case { const char* name; bool olderNearer; };
    const Case kPairs[] = {{"older wall nearer", true}, {"newer wall nearer", false}};
    const int kSizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 17, 31, 33};
    const Vec3 origin{-30, 1, 0};
    // Both walls' faces toward the origin lie on z = 3 and overlap for 0 <= x <= 4, in the
    // same numbers; the near wall's outline is many cells nearer than the far one's.
    auto nearWall = [](BareWorld& t) { return t.Box({-2, 1, 3.25f}, {12, 2, 0.5f}); };
    auto farWall = [](BareWorld& t) { return t.Box({4, 1, 3.25f}, {8, 2, 0.5f}); };
    const float facing = std::atan2(2 - origin.x, 3 - origin.z) * kRad2Deg;
    for (const Case& c : kPairs) {
        BareWorld t;
        std::vector<PhysicsCollider*> colliders;
        colliders.push_back(c.olderNearer ? nearWall(t) : farWall(t));
        colliders.push_back(c.olderNearer ? farWall(t) : nearWall(t));
        // Behind the origin, enough small balls that the fan reads the cells nearest first
        // rather than every collider in turn.
        for (int i = 0; i < 400; ++i)
            colliders.push_back(t.Ball({-40.0f - static_cast<float>(i % 20) * 3, 1, static_cast<float>(i / 20) * 3 - 30}, 0.2f));
        int met[2] = {0, 0};
        for (int n : kSizes) {
            for (int order : {1, -1, 0}) {
                SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " rays, order " + std::to_string(order));
                std::vector<Vec3> dirs;
                for (int k = 0; k < n; ++k) {
                    const float offset = n == 1 ? 0.0f : -6.0f + 12.0f * static_cast<float>(k) / static_cast<float>(n - 1);
                    dirs.push_back(Fan(facing + offset, 0, 0, 1)[0]);
                }
                if (order < 0) std::reverse(dirs.begin(), dirs.end());
                if (order == 0) {
                    for (size_t k = 0; k + 1 < dirs.size(); k += 2) std::swap(dirs[k], dirs[k + 1]);
                }
                std::vector<RaycastHit> hits(dirs.size());
                ExpectFanMatchesBruteForce(t.world, colliders, origin, dirs, 80);
                t.world.RaycastFan(origin, dirs, 80, kMask, hits);
                for (const RaycastHit& hit : hits) {
                    for (int w = 0; w < 2; ++w) met[w] += hit.physicsCollider == colliders[static_cast<size_t>(w)];
                }
                if (HasFailure()) return;
            }
        }
        EXPECT_GT(met[0], 0) << c.name;
        EXPECT_GT(met[1], 0) << c.name;
    }
}
