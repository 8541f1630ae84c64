/*
 * Checks Overlaps between capsules and boxes, in like and mixed pairs. Random placements of
 * capsule pairs and of a capsule with a box are judged by a numeric gap, found by minimising the
 * signed distance along the capsule's axis. Box pairs have no such reference here and rest on the
 * tables, where placements a little to either side of contact pin the boundary. Like pairs in the
 * tables are also tried with their arguments swapped, as overlap does not depend on order.
 */
#include "engine/physics/SolidOverlap.h"

#include "tests/engine/physics/RandomSolids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using physics_test::RandomSolids;

namespace {

OrientedBox Box(Vec3 center, Vec3 half, Quat rotation = Quat::Identity()) {
    return OrientedBox::FromRotation(center, rotation, half);
}

// The least of a convex function of t over [0, 1], by narrowing thirds.
template <class F>
float Least(F f) {
    float lo = 0, hi = 1;
    // Each pass keeps two thirds of the range. After 100 passes what remains is far narrower than
    // a float can resolve, so the count is ample and needs no early exit.
    for (int i = 0; i < 100; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        // If the value at m1 is the lower, a convex function cannot have its least beyond m2, so
        // that third can go. On a tie the least lies between the two points or is shared with
        // them, so dropping the first third is sound too.
        if (f(m1) < f(m2)) hi = m2; else lo = m1;
    }
    return f((lo + hi) * 0.5f);
}

// How far a capsule's surface is from a convex solid: its axis's least signed distance to the
// solid (convex along the axis), less its radius.
template <class Solid>
float Gap(const Capsule& c, const Solid& solid) {
    // Negative means overlap. If the solid is a capsule too, its own radius is already part of its
    // signed distance. A capsule with no length gives a constant function, which the search
    // handles.
    return Least([&](float t) { return SignedDistance(solid, c.a + (c.b - c.a) * t); }) - c.radius;
}

}  // namespace

TEST(SolidOverlap, CapsulesAndBoxesAgreeWithTheirDistanceOnRandomPlacements) {
    RandomSolids random(31u);
    // Index 0 counts capsule pairs and index 1 counts capsule with box.
    int overlaps[2] = {0, 0};
    for (int i = 0; i < 20000; ++i) {
        Capsule capsule = random.MakeCapsule(1.5f);
        Capsule other = random.MakeCapsule(1.5f);
        OrientedBox box = random.MakeBox(1.5f);
        float gaps[2] = {Gap(capsule, other), Gap(capsule, box)};
        bool found[2] = {Overlaps(capsule, other), Overlaps(capsule, box)};
        for (int k = 0; k < 2; ++k) {
            // The gap comes from a numeric search, so a placement this close to contact could fall
            // on either side by rounding alone.
            if (std::fabs(gaps[k]) < 1e-3f) continue;
            ASSERT_EQ(found[k], gaps[k] < 0.0f) << (k == 0 ? "capsules" : "capsule and box") << ", trial " << i
                                                << ", gap " << gaps[k];
            overlaps[k] += found[k];
        }
    }
    for (int n : overlaps) {
        // Of 20000 trials each pairing must have more than a tenth overlapping and more than a
        // tenth apart, so a function with one constant answer could not pass by luck.
        EXPECT_GT(n, 2000);
        EXPECT_LT(n, 18000);
    }
}

TEST(SolidOverlap, TouchingCountsAndJustApartDoesNot) {
    const Quat turned = Quat::Euler(0, 45, 0);
    const Quat tipped = Quat::Euler(30, 20, 10);
    const float kRoot2 = std::sqrt(2.0f);
    struct BoxCase { const char* name; OrientedBox a, b; bool overlap; };
    // A unit cube turned 45 degrees reaches sqrt(2) along x, so its corner meets the face at x = 1
    // when its centre is at about 2.414. The touching rows with a root in them move 1e-4 closer so
    // that rounding cannot part them. The walls are offset by 0.18 * sqrt(2), about 0.255, across
    // their thickness, more than the 0.2 they fill together, though their axis-aligned bounds
    // overlap.
    const BoxCase kBoxes[] = {
        {"faces touching", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), true},
        {"faces just apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.01f, 0, 0}, {1, 1, 1}), false},
        {"one inside the other", Box({0, 0, 0}, {2, 2, 2}), Box({0.5f, 0, 0}, {0.2f, 0.2f, 0.2f}, tipped), true},
        {"turned corner touching a face", Box({0, 0, 0}, {1, 1, 1}), Box({1 + kRoot2 - 1e-4f, 0, 0}, {1, 1, 1}, turned), true},
        {"turned corner just off a face", Box({0, 0, 0}, {1, 1, 1}), Box({1 + kRoot2 + 0.01f, 0, 0}, {1, 1, 1}, turned), false},
        // Off a corner along the diagonal the face axes overlap but an edge-edge axis separates.
        {"edges crossed just apart", Box({0, 0, 0}, {1, 1, 1}, Quat::Euler(0, 0, 45)),
         Box({0, kRoot2 + kRoot2 + 0.01f, 0}, {1, 1, 1}, Quat::Euler(45, 0, 0)), false},
        {"edges crossed touching", Box({0, 0, 0}, {1, 1, 1}, Quat::Euler(0, 0, 45)),
         Box({0, kRoot2 + kRoot2 - 1e-4f, 0}, {1, 1, 1}, Quat::Euler(45, 0, 0)), true},
        {"thin walls side by side", Box({0, 0, 0}, {3, 1, 0.1f}, turned), Box({0.18f, 0, 0.18f}, {3, 1, 0.1f}, turned), false},
    };
    for (const BoxCase& c : kBoxes) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.name;
        // Swapping the boxes also swaps which one supplies the first set of separating axes, and
        // the answer must not change.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.name << ", swapped";
    }
    struct CapsuleCase { const char* name; Capsule capsule; OrientedBox box; bool overlap; };
    const OrientedBox cube = Box({0, 0, 0}, {1, 1, 1});
    // For the edge rows, 0.36 past both faces is 0.36 * sqrt(2), about 0.509, from the edge and
    // clear of the radius 0.5, while 0.35 gives about 0.495 and overlaps. Measured to one face
    // plane both would seem to overlap.
    const CapsuleCase kCapsules[] = {
        {"side touching a face", {{1.5f, -3, 0}, {1.5f, 3, 0}, 0.5f}, cube, true},
        {"side just off a face", {{1.51f, -3, 0}, {1.51f, 3, 0}, 0.5f}, cube, false},
        {"end touching a face", {{0, 1.5f, 0}, {0, 4, 0}, 0.5f}, cube, true},
        {"axis through the box", {{-3, 0.2f, 0.1f}, {3, 0.2f, 0.1f}, 0.1f}, cube, true},
        {"inside", {{0, -0.2f, 0}, {0, 0.2f, 0}, 0.1f}, cube, true},
        // Past an edge the gap is measured to the edge, not to either face's plane.
        {"across an edge just apart", {{1.36f, 1.36f, -3}, {1.36f, 1.36f, 3}, 0.5f}, cube, false},
        {"across an edge touching", {{1.35f, 1.35f, -3}, {1.35f, 1.35f, 3}, 0.5f}, cube, true},
        {"turned box corner", {{kRoot2 + 0.49f, -3, 0}, {kRoot2 + 0.49f, 3, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, turned), true},
        {"turned box corner just off", {{kRoot2 + 0.51f, -3, 0}, {kRoot2 + 0.51f, 3, 0}, 0.5f}, Box({0, 0, 0}, {1, 1, 1}, turned), false},
    };
    for (const CapsuleCase& c : kCapsules) EXPECT_EQ(Overlaps(c.capsule, c.box), c.overlap) << c.name;
    struct PairCase { const char* name; Capsule a, b; bool overlap; };
    // The radii add up to the reach: the crossed pair overlaps at 0.5 and is apart at 0.61 because
    // the reach is 0.6. The end to end pair has 1.01 between segment ends against a reach of 1. In
    // the last row both segments are points, so code that divides by a segment's squared length
    // must cope with zero.
    const PairCase kPairs[] = {
        {"parallel touching", {{0, 0, 0}, {0, 2, 0}, 0.5f}, {{1, 1, 0}, {1, 3, 0}, 0.5f}, true},
        {"parallel just apart", {{0, 0, 0}, {0, 2, 0}, 0.5f}, {{1.01f, 1, 0}, {1.01f, 3, 0}, 0.5f}, false},
        {"crossed", {{-2, 0, 0}, {2, 0, 0}, 0.3f}, {{0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f}, true},
        {"crossed just apart", {{-2, 0, 0}, {2, 0, 0}, 0.3f}, {{0, 0.61f, -2}, {0, 0.61f, 2}, 0.3f}, false},
        {"end to end along one line", {{0, 0, 0}, {0, 1, 0}, 0.5f}, {{0, 2.01f, 0}, {0, 3, 0}, 0.5f}, false},
        {"balls (no length)", {{0, 0, 0}, {0, 0, 0}, 0.5f}, {{0.9f, 0, 0}, {0.9f, 0, 0}, 0.5f}, true},
    };
    for (const PairCase& c : kPairs) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.name << ", swapped";
    }
}
