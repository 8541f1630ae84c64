/*
 * Checks Overlaps between a ball and a sphere, capsule or oriented box. Random placements are
 * compared with the signed distance from the ball's centre to the solid, less the ball's radius,
 * and a few fixed ones settle that exact contact counts as overlap and that a box's corners are
 * measured as points.
 */
#include "engine/physics/SphereOverlap.h"

#include "tests/engine/physics/RandomSolids.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::RandomSolids;

namespace {

// A ball overlaps a convex solid exactly when its centre is within its radius of the solid.
template <class Solid, class Make>
void CompareWithDistance(Make make, unsigned seed) {
    RandomSolids random(seed);
    int overlaps = 0;
    for (int i = 0; i < 20000; ++i) {
        Solid solid = make(random);
        // The radius can be close to zero, where the ball is nearly a point and the test becomes
        // one of containment.
        Sphere ball{random.InCube(3.0f), random.Uniform(0.0f, 1.5f)};
        float gap = SignedDistance(solid, ball.center) - ball.radius;
        // Contact within rounding error is skipped, as either answer is acceptable there.
        if (std::fabs(gap) < 1e-4f) continue;
        bool expected = gap < 0.0f;
        ASSERT_EQ(Overlaps(ball, solid), expected) << "trial " << i << ", gap " << gap;
        overlaps += expected;
    }
    // Bounds on both sides keep the sample mixed: overlapping and separate placements must each
    // make up more than a tenth of the trials.
    EXPECT_GT(overlaps, 2000);
    EXPECT_LT(overlaps, 18000);
}

}  // namespace

TEST(SphereOverlap, AgreesWithDistanceOnRandomPlacements) {
    CompareWithDistance<Sphere>([](RandomSolids& r) { return r.MakeSphere(1.5f); }, 21u);
    CompareWithDistance<Capsule>([](RandomSolids& r) { return r.MakeCapsule(1.5f); }, 22u);
    CompareWithDistance<OrientedBox>([](RandomSolids& r) { return r.MakeBox(1.5f); }, 23u);
}

TEST(SphereOverlap, TouchingCountsAndCornersAreRound) {
    OrientedBox box = OrientedBox::FromRotation({0, 0, 0}, Quat::Identity(), {1, 1, 1});
    EXPECT_TRUE(Overlaps(Sphere{{2, 0, 0}, 1}, box)) << "touching a face";
    EXPECT_TRUE(Overlaps(Sphere{{0, 0, 0}, 0.1f}, box)) << "inside";
    // Off the corner the gap is sqrt(3) * 0.5 ~ 0.866, more than the face gap of 0.5.
    EXPECT_FALSE(Overlaps(Sphere{{1.5f, 1.5f, 1.5f}, 0.8f}, box));
    // The radius 0.9 now exceeds the 0.866 to the corner, so the two calls bracket the true
    // distance.
    EXPECT_TRUE(Overlaps(Sphere{{1.5f, 1.5f, 1.5f}, 0.9f}, box));
    Capsule capsule{{0, 0, 0}, {0, 2, 0}, 0.5f};
    // The cap's top is at 2 + 0.5 = 2.5, and so is the bottom of the ball. Both values are exact
    // in binary, so contact can be tested without slack.
    EXPECT_TRUE(Overlaps(Sphere{{0, 3, 0}, 0.5f}, capsule)) << "touching the cap";
    EXPECT_FALSE(Overlaps(Sphere{{0, 3.01f, 0}, 0.5f}, capsule));
    EXPECT_TRUE(Overlaps(Sphere{{1, 1, 0}, 0.5f}, capsule)) << "touching the side";
}
