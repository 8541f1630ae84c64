/*
 * Requires Bounds::Transformed to give bit for bit the result of a plain reference calculation,
 * for every pairing of a set of matrices with a set of boxes. A faster form of the function
 * therefore has to keep the same rounding, not merely come close.
 */
#include "engine/render/Bounds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace engine;

// The culling box of every drawn mesh: the same bits as the centre through MultiplyPoint and
// Arvo's sum of absolute terms, row by row, whatever the matrix (projective ones divide by w).
TEST(BoundsTest, TransformedRoundsAsThePointAndTheAbsoluteSumsDo) {
    Mat4 projective = Mat4::Perspective(60, 0.5625f, 0.3f, 1000) * Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {1, 1, 1});
    Mat4 wOfZero = Mat4::Identity();
    // With the last element zero, w comes out as zero for every point, so the case where the
    // divide has no usable divisor must match as well.
    wOfZero.m[15] = 0;
    // Negative zeros, zero and negative scales, and magnitudes far apart are mixed in because they
    // expose a changed order of additions or a lost sign.
    const Mat4 kMatrices[] = {
        Mat4::Identity(),
        Mat4::TRS({400.25f, -0.0f, 17}, Quat::Euler(0, 137, 0), {1, 1, 1}),
        Mat4::TRS({-3, 1e-7f, 5e5f}, Quat::Euler(-33, 71, 190), {0.3f, -2, 1e3f}),
        Mat4::TRS({1, 1, 1}, Quat{-0.0f, 0, -0.0f, 1}, {-0.0f, 1, 0}),
        projective,
        wOfZero,
    };
    const Bounds kBoxes[] = {
        Bounds({0, 0, 0}, {1, 1, 1}),
        Bounds({0.1f, -7.5f, 3.3f}, {2, 0.02f, 9}),
        Bounds({-0.0f, 0, -0.0f}, {0, 0, 0}),
        Bounds({1e4f, -1e-4f, 42}, {1e-3f, 5e3f, 1}),
    };
    for (size_t mi = 0; mi < std::size(kMatrices); ++mi)
        for (size_t bi = 0; bi < std::size(kBoxes); ++bi) {
            const Mat4& m = kMatrices[mi];
            const Bounds& b = kBoxes[bi];
            // The centre goes through the full point transform, including w, while the extents
            // below use only the upper three by three part and are never divided.
            const Vec3 centre = m.MultiplyPoint(b.center);
            float extents[3];
            // Absolute values keep a negative scale or rotation term from shrinking the box. For
            // example a row of (0.5, -2, 0) with extents (1, 3, 9) gives 0.5 + 6 + 0 = 6.5. The
            // sum runs from left to right, and that order is part of the expected bits.
            for (int row = 0; row < 3; ++row)
                extents[row] = std::fabs(m.At(row, 0)) * b.extents.x + std::fabs(m.At(row, 1)) * b.extents.y +
                               std::fabs(m.At(row, 2)) * b.extents.z;
            const Bounds got = b.Transformed(m);
            const float want[6] = {centre.x, centre.y, centre.z, extents[0], extents[1], extents[2]};
            const float have[6] = {got.center.x, got.center.y, got.center.z, got.extents.x, got.extents.y, got.extents.z};
            // Bits are compared because float equality would accept -0 for 0 and would reject a
            // NaN that matches itself.
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(std::bit_cast<uint32_t>(have[i]), std::bit_cast<uint32_t>(want[i]))
                    << "matrix " << mi << ", box " << bi << ", value " << i;
        }
}
