/*
 * Tests segment queries against the colliders gathered for a box of space. A query is built with a
 * capacity, Begin collects from the world what lies in the box, and Segment then reports the
 * nearest solid hit between two points. One test uses a row of walls with hand-computed answers,
 * the other compares thousands of random segments with a plain loop over all colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/particles/ParticleCollisionQuery.h"
#include "tests/engine/physics/BareWorld.h"
#include "tests/engine/physics/RandomSolids.h"

using namespace engine;
using physics_test::BareWorld;
using physics_test::RandomSolids;

namespace {

// Five thin walls across the z axis at z = 1 .. 5, one of them a trigger.
class WallRow : public ::testing::Test {
protected:
    void SetUp() override {
        // Wall i fills z from i - 0.1 to i + 0.1 and sits at walls[i - 1], so walls[2] is the one
        // at z = 3 and walls[1] is the trigger.
        for (int i = 1; i <= 5; ++i) walls[i - 1] = t.Box({0, 0, float(i)}, {4, 4, 0.2f}, Quat::Identity(), 0, i == 2);
    }
    BareWorld t;
    PhysicsCollider* walls[5] = {};
};

}  // namespace

TEST_F(WallRow, SegmentsFindTheNearestSolidWithRoomForEveryCandidateOrNot) {
    // Room for 16 holds the whole row, while room for 2 cannot, and the answers must not differ.
    for (int capacity : {16, 2}) {
        SCOPED_TRACE(capacity);
        ParticleCollisionQuery query(capacity);
        query.Begin(t.world, {{-1, -1, 0}, {1, 1, 6}}, kAllLayers);
        ParticleSegmentHit hit;
        // Through the trigger at z = 2 to the solid wall at z = 3.
        ASSERT_TRUE(query.Segment({0, 0, 1.5f}, {0, 0, 5.5f}, hit));
        EXPECT_EQ(hit.collider, walls[2]);
        EXPECT_NEAR(hit.point.z, 2.9f, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
        // Backwards, the nearest is the wall at z = 1.
        ASSERT_TRUE(query.Segment({0, 0, 2.5f}, {0, 0, 0.5f}, hit));
        EXPECT_EQ(hit.collider, walls[0]);
        // This segment stops at 1.8, short of the first face at 1.9. The next one has no length
        // and must report no hit.
        EXPECT_FALSE(query.Segment({0, 0, 1.5f}, {0, 0, 1.8f}, hit));
        EXPECT_FALSE(query.Segment({0, 0, 1.5f}, {0, 0, 1.5f}, hit));
    }
}

TEST(ParticleCollisionQuery, BinnedCandidatesGiveTheSameHitsAsTestingEveryCollider) {
    BareWorld t;
    RandomSolids random(99);
    std::vector<PhysicsCollider*> all;
    for (int i = 0; i < 60; ++i) {
        Vec3 at = random.InCube(6);
        if (i % 3 == 0) all.push_back(t.Pill(at, random.Uniform(0.2f, 0.6f), random.Uniform(0.5f, 2.5f), random.Rotation()));
        else if (i % 3 == 1) all.push_back(t.Ball(at, random.Uniform(0.2f, 0.8f)));
        else all.push_back(t.Box(at, {random.Uniform(0.2f, 3), random.Uniform(0.2f, 3), random.Uniform(0.2f, 3)}, random.Rotation()));
    }
    ParticleCollisionQuery query(128);
    Aabb cloud{{-7, -7, -7}, {7, 7, 7}};
    query.Begin(t.world, cloud, kAllLayers);
    ASSERT_GT(query.CandidateCount(), 8);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        Vec3 a = random.InCube(6.5f);
        Vec3 b = a + random.UnitVector() * random.Uniform(0.01f, 1.0f);
        // Clamping keeps the end inside the box given to Begin. It can also shorten the segment,
        // which is why the length is measured afterwards.
        b = {std::clamp(b.x, -7.0f, 7.0f), std::clamp(b.y, -7.0f, 7.0f), std::clamp(b.z, -7.0f, 7.0f)};
        float length = (b - a).Length();
        if (length < 1e-4f) continue;
        Vec3 dir = (b - a) / length;
        PhysicsCollider* expected = nullptr;
        // Starting at the segment's length and shrinking with each hit, this limit lets a later
        // collider win only if it is nearer.
        float nearest = length;
        for (PhysicsCollider* c : all) {
            RayIntersection r;
            if (c->IntersectRay(a, dir, nearest, r)) {
                expected = c;
                nearest = r.distance;
            }
        }
        ParticleSegmentHit hit;
        bool found = query.Segment(a, b, hit);
        ASSERT_EQ(found, expected != nullptr) << "segment " << i;
        if (found) {
            ++hits;
            EXPECT_EQ(hit.collider, expected) << "segment " << i;
            EXPECT_NEAR(hit.distance, nearest, 1e-5f) << "segment " << i;
        }
    }
    // Guards against a run where both sides agree merely because almost nothing was hit.
    EXPECT_GT(hits, 300);
}
