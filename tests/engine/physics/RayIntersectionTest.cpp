/*
 * Checks IntersectRay for spheres, capsules and oriented boxes in two ways. Random trials compare
 * it with a slow march along the same ray that relies on nothing but SignedDistance, so the
 * closed-form answer is judged by an independent one. Tables of hand-worked cases then pin what
 * random rays rarely reach: grazing contact, cap rims, rays along the axis, origins inside or on
 * the surface, and the exact distance limit. Seeds are fixed, so a failing trial number names the
 * same ray on the next run.
 */
#include "engine/physics/RayIntersection.h"

#include "tests/engine/physics/RandomSolids.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using physics_test::MarchToEntry;
using physics_test::RandomSolids;

namespace {

// The march advances by this much, so a chord much shorter than the step can be passed over. That
// is why a missing march entry alone is not treated as a failure below.
constexpr float kStep = 2e-3f;
// Twice the step. It is the slack handed to the march and also the limit on how far a reported hit
// may lie from the surface.
constexpr float kTolerance = 4e-3f;

// Casts random rays (half of them aimed into the solid) and checks each answer against a march
// along the ray: no missed entry, no hit where the ray stays outside, the hit on the surface with
// an outward normal facing the ray. Level rays start within the solid's heights.
template <class Solid, class Make>
void CompareWithMarch(Make make, unsigned seed, int trials, bool level = false) {
    RandomSolids random(seed);
    int hits = 0;
    for (int i = 0; i < trials; ++i) {
        Solid solid = make(random);
        // Captures the solid by reference, so it is used only within this trial.
        auto sd = [&](Vec3 p) { return SignedDistance(solid, p); };
        Vec3 origin = random.InCube(5.0f);
        Aabb bounds = BoundsOf(solid);
        // The range runs 0.1 past the bottom and top of the bounds, so some level rays pass just
        // under or over the solid.
        if (level) origin.y = random.Uniform(bounds.min.y - 0.1f, bounds.max.y + 0.1f);
        // Origins inside the solid or within 0.01 of it are skipped: a ray from there has no clear
        // entry to compare, and those starts have their own test.
        if (sd(origin) < 0.01f) continue;
        // Even trials aim at a point in a wide cube and often miss. Odd trials aim near the middle
        // of the bounds, which keeps the number of hits high.
        Vec3 target = i % 2 == 0 ? random.InCube(2.5f) : (bounds.min + bounds.max) * 0.5f + random.InCube(0.2f);
        // Equal heights make the y of the direction exactly zero, which is what makes the ray
        // level.
        if (level) target.y = origin.y;
        Vec3 dir = (target - origin).Normalized();
        // A target that coincides with the origin gives no direction to cast along.
        if (dir.SqrLength() == 0.0f) continue;
        // Short limits end some rays before they reach the solid, so the cut-off is compared as
        // well as the shape.
        float maxDistance = random.Uniform(0.5f, 14.0f);

        RayIntersection hit;
        bool exact = IntersectRay(solid, origin, dir, maxDistance, hit);
        auto marched = MarchToEntry(sd, origin, dir, maxDistance, kStep, kTolerance);
        // The check runs one way: an entry found by the march must be reported. A hit the march
        // did not find goes on to the checks below, which test it on its own merits.
        if (marched) {
            ASSERT_TRUE(exact) << "missed an entry at " << *marched << " (trial " << i << ")";
        }
        if (!exact) continue;
        ++hits;
        ASSERT_LE(hit.distance, maxDistance);
        Vec3 p = origin + dir * hit.distance;
        ASSERT_NEAR(sd(p), 0.0f, kTolerance) << "hit off the surface (trial " << i << ")";
        // A second march, stopped just short of the hit and given no slack, shows that the hit is
        // the first entry and not the exit or a later point on the surface.
        auto early = MarchToEntry(sd, origin, dir, hit.distance - kTolerance, kStep, 0.0f);
        ASSERT_FALSE(early) << "the ray was already inside at " << *early << " before the hit at " << hit.distance;
        ASSERT_NEAR(hit.normal.Length(), 1.0f, 1e-4f);
        // A grazing ray is perpendicular to the normal, so the dot product may reach zero and
        // needs a little room for rounding.
        ASSERT_LE(Vec3::Dot(hit.normal, dir), 1e-4f) << "normal faces away from the ray";
        // From a surface point of a convex solid a small step along the outward normal must leave
        // it, while an inward normal would give a negative distance here.
        Vec3 outside = p + hit.normal * 0.01f;
        ASSERT_GT(sd(outside), 0.0f) << "normal points into the solid (trial " << i << ")";
    }
    // With 3000 trials more than 750 must hit. Skipped trials count against this, so a generator
    // that yields mostly unusable rays fails too.
    EXPECT_GT(hits, trials / 4);  // the comparison exercised hits, not only misses
}

}  // namespace

TEST(RayIntersection, SphereAgreesWithMarchOnRandomRays) {
    CompareWithMarch<Sphere>([](RandomSolids& r) { return r.MakeSphere(2.0f); }, 11u, 3000);
}

TEST(RayIntersection, CapsuleAgreesWithMarchOnRandomRays) {
    CompareWithMarch<Capsule>([](RandomSolids& r) { return r.MakeCapsule(2.0f); }, 12u, 3000);
}

// Standing capsules (upside down too) take the level form for level rays.
TEST(RayIntersection, StandingCapsuleAgreesWithMarchOnRandomLevelRays) {
    CompareWithMarch<Capsule>(
        [](RandomSolids& r) {
            Capsule c = r.MakeCapsule(2.0f);
            // Only b's height is kept, so the axis is vertical. Since b may lie below a, both
            // directions of the axis occur.
            c.b = {c.a.x, c.b.y, c.a.z};
            return c;
        },
        14u, 3000, true);
}

TEST(RayIntersection, BoxAgreesWithMarchOnRandomRays) {
    CompareWithMarch<OrientedBox>([](RandomSolids& r) { return r.MakeBox(2.0f); }, 13u, 3000);
}

TEST(RayIntersection, RayStartingInsideOrOnTheSurfaceNeverHits) {
    Sphere sphere{{0, 0, 0}, 1};
    Capsule capsule{{0, -1, 0}, {0, 1, 0}, 0.5f};
    OrientedBox box = OrientedBox::FromRotation({0, 0, 0}, Quat::Euler(0, 30, 0), {1, 1, 1});
    struct Case { Vec3 origin; Vec3 dir; };
    // Each origin lies inside all three solids at once. For example (0, 0.9, 0) is within the unit
    // sphere, the capsule's segment and the box.
    const Case kInside[] = {{{0, 0, 0}, {1, 0, 0}}, {{0.3f, 0.2f, 0}, {0, 0, -1}}, {{0, 0.9f, 0}, {0, 1, 0}}};
    RayIntersection hit;
    for (const Case& c : kInside) {
        EXPECT_FALSE(IntersectRay(sphere, c.origin, c.dir, 10, hit));
        EXPECT_FALSE(IntersectRay(capsule, c.origin, c.dir, 10, hit));
        EXPECT_FALSE(IntersectRay(box, c.origin, c.dir, 10, hit));
    }
    // The ray points inward here, so a test for entry alone would accept it at distance zero. A
    // start on the surface must count as no hit.
    EXPECT_FALSE(IntersectRay(sphere, {1, 0, 0}, {-1, 0, 0}, 10, hit)) << "origin on the sphere";
    EXPECT_FALSE(IntersectRay(capsule, {0, 1.5f, 0}, {0, -1, 0}, 10, hit)) << "origin on the cap";
}

TEST(RayIntersection, CapsuleEdgeGeometry) {
    Capsule capsule{{0, 0, 0}, {0, 2, 0}, 0.5f};
    struct Case { const char* what; Vec3 origin; Vec3 dir; bool hits; float distance; Vec3 normal; };
    // Off-axis contacts follow from the cap's circle. At x = 0.3 with radius 0.5 the cap rises
    // sqrt(0.25 - 0.09) = 0.4 above the segment's end, to y = 2.4, so a ray from y = 5 travels 2.6
    // and the normal is (0.3, 0.4) / 0.5 = (0.6, 0.8). The slanted level ray starts 5 from the
    // axis and so hits at 4.5.
    const Case kCases[] = {
        {"down the axis onto the top cap", {0, 5, 0}, {0, -1, 0}, true, 2.5f, {0, 1, 0}},
        {"up the axis onto the bottom cap", {0, -3, 0}, {0, 1, 0}, true, 2.5f, {0, -1, 0}},
        {"parallel to the axis, just outside", {0.51f, 5, 0}, {0, -1, 0}, false, 0, {}},
        {"parallel to the axis, just inside the radius", {0.3f, 5, 0}, {0, -1, 0}, true, 3.0f - 0.4f, {0.6f, 0.8f, 0}},
        {"side on, mid-segment", {-4, 1, 0}, {1, 0, 0}, true, 3.5f, {-1, 0, 0}},
        {"side on, through a cap only", {-4, 2.3f, 0}, {1, 0, 0}, true, 4.0f - 0.4f, {-0.8f, 0.6f, 0}},
        {"side on, above the top cap", {-4, 2.51f, 0}, {1, 0, 0}, false, 0, {}},
        {"from beyond the end inside the cylinder, leaving", {0, 3, 0}, {0, 1, 0}, false, 0, {}},
        // Level rays, which meet the slice at their height.
        {"level, grazing the side", {-4, 1, 0.5f}, {1, 0, 0}, true, 4.0f, {0, 0, 1}},
        {"level, just past the side", {-4, 1, 0.501f}, {1, 0, 0}, false, 0, {}},
        {"level, at the top of the segment", {-4, 2, 0}, {1, 0, 0}, true, 3.5f, {-1, 0, 0}},
        {"level, just over the segment, onto the cap", {-4, 2.001f, 0}, {1, 0, 0}, true, 3.500001f,
         {-0.999998f, 0.002f, 0}},
        {"level, under the bottom cap's rim", {-4, -0.3f, 0}, {1, 0, 0}, true, 3.6f, {-0.8f, -0.6f, 0}},
        {"level, over the top cap", {-4, 2.5001f, 0}, {1, 0, 0}, false, 0, {}},
        {"level, aslant", {3, 1, 4}, {-0.6f, 0, -0.8f}, true, 4.5f, {0.6f, 0, 0.8f}},
        {"level, beside the segment, leaving", {-4, 1, 0}, {-1, 0, 0}, false, 0, {}},
        {"level, from above the capsule's round, leaving", {0.6f, 2.3f, 0}, {1, 0, 0}, false, 0, {}},
    };
    // Ends swapped the capsule is the same solid.
    for (const Capsule& solid : {capsule, Capsule{capsule.b, capsule.a, capsule.radius}}) {
        for (const Case& c : kCases) {
            RayIntersection hit;
            bool found = IntersectRay(solid, c.origin, c.dir, 100, hit);
            ASSERT_EQ(found, c.hits) << c.what;
            // A miss has no distance or normal to compare.
            if (!found) continue;
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
            // Comparing the length of the difference checks all three components with one
            // tolerance.
            EXPECT_NEAR(Vec3::Distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.what;
        }
    }
}

TEST(RayIntersection, MaxDistanceCutsTheRayShort) {
    // The box is centred at z = 5 with half size 1, so its near face is at z = 4. A limit of
    // exactly 4 still hits, because the limit is inclusive.
    OrientedBox box = OrientedBox::FromRotation({0, 0, 5}, Quat::Identity(), {1, 1, 1});
    RayIntersection hit;
    EXPECT_FALSE(IntersectRay(box, {0, 0, 0}, {0, 0, 1}, 3.99f, hit));
    ASSERT_TRUE(IntersectRay(box, {0, 0, 0}, {0, 0, 1}, 4.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
    // Along a face plane the ray grazes the box and counts as entering it.
    EXPECT_TRUE(IntersectRay(box, {1, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_FALSE(IntersectRay(box, {1.001f, 0, 0}, {0, 0, 1}, 10, hit));
}
