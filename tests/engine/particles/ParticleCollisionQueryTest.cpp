#include <gtest/gtest.h>

#include "engine/particles/ParticleCollisionQuery.h"
#include "tests/engine/physics/BareWorld.h"

using namespace engine;
using physics_test::BareWorld;

namespace {

// Five thin walls across the z axis at z = 1 .. 5, one of them a trigger.
class WallRow : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 5; ++i) walls[i - 1] = t.Box({0, 0, float(i)}, {4, 4, 0.2f}, Quat::Identity(), 0, i == 2);
    }
    BareWorld t;
    PhysicsCollider* walls[5] = {};
};

}  // namespace

TEST_F(WallRow, SegmentsFindTheNearestSolidWithRoomForEveryCandidateOrNot) {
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
        EXPECT_FALSE(query.Segment({0, 0, 1.5f}, {0, 0, 1.8f}, hit));
        EXPECT_FALSE(query.Segment({0, 0, 1.5f}, {0, 0, 1.5f}, hit));
    }
}
