/*
 * Checks that multiplying a parent matrix by a translation, rotation and scale in one call gives
 * what building the TRS matrix and multiplying by it gives. The first test compares values against
 * the general matrix product. The second compares bit patterns against a scalar reference written
 * in this file, so a change in the order of float operations can fail it even when the maths stays
 * right.
 */
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

TEST(Matrices, TimesTRSIsTheProductWithTheTRSMatrix) {
    const Mat4 kParents[] = {
        Mat4::Identity(),
        Mat4::TRS({3, -1, 2}, Quat::Euler(20, 135, -10), {2, 0.5f, 1}),
        Mat4::TRS({-4, 0, 9}, Quat::Euler(0, -90, 0), {1, 1, 1}) * Mat4::TRS({0, 2, 0}, Quat::Euler(45, 0, 30), {1, 3, -1}),
        Mat4::TRS({1, 1, 1}, Quat::Identity(), {0, 1, 0}),  // flattened
    };
    struct Local { Vec3 t; Quat r; Vec3 s; };
    const Local kLocals[] = {
        {{0, 0, 0}, Quat::Identity(), {1, 1, 1}},
        {{0.4f, 0.5f, 0}, Quat::Euler(0, 0, 10), {1, 1, 1}},
        {{-2, 7, 0.25f}, Quat::Euler(170, -35, 80), {0.3f, 2, 1.5f}},
        {{1, 0, -1}, Quat::Euler(0, 180, 0), {-1, 1, 1}},         // mirrored
        {{5, 5, 5}, Quat::Euler(90, 0, 0), {0, 0, 2}},            // degenerate scale
        {{0, 1e-6f, 1e6f}, Quat{0.5f, -0.5f, 0.5f, 0.5f}, {1e-3f, 1e3f, 1}},
    };
    for (size_t p = 0; p < std::size(kParents); ++p)
        for (size_t l = 0; l < std::size(kLocals); ++l) {
            const Local& c = kLocals[l];
            Mat4 expected = kParents[p] * Mat4::TRS(c.t, c.r, c.s);
            Mat4 got = kParents[p].TimesTRS(c.t, c.r, c.s);
            // EXPECT_EQ on floats is exact equality with no tolerance, yet it takes 0 and -0 as
            // equal. The bitwise test further down is the one that tells them apart.
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(got.m[i], expected.m[i]) << "parent " << p << ", local " << l << ", element " << i;
        }
}

namespace {
// Each element of the product written out one float operation at a time, in the order the
// world matrices have always been rounded in: the packed product must give the same bits,
// the sign of every zero included.
Mat4 ScalarTimesTRS(const Mat4& p, Vec3 t, Quat r, Vec3 s) {
    // Each column is a scaled axis v turned by the quaternion as v + w * t + cross(q, t), with t =
    // 2 * cross(q, v) and the terms that are zero left out. For r = (0, 1, 0, 0) and s.x = 1, tz0
    // is -2 and col[0].x is 1 + (1 * -2 - 0) = -1, the half turn about y. Regrouping any sum here
    // changes the rounding the test compares.
    const float x = r.x, y = r.y, z = r.z, w = r.w;
    float ty0 = (z * s.x) * 2, tz0 = -(y * s.x) * 2;
    float tx1 = -(z * s.y) * 2, tz1 = (x * s.y) * 2;
    float tx2 = (y * s.z) * 2, ty2 = -(x * s.z) * 2;
    const Vec3 col[3] = {
        {s.x + (y * tz0 - z * ty0), ty0 * w - x * tz0, tz0 * w + x * ty0},
        {tx1 * w + y * tz1, s.y + (z * tx1 - x * tz1), tz1 * w - y * tx1},
        {tx2 * w - z * ty2, ty2 * w + z * tx2, s.z + (x * ty2 - y * tx2)},
    };
    Mat4 o;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 4; ++row)
            o.m[c * 4 + row] = p.m[row] * col[c].x + p.m[4 + row] * col[c].y + p.m[8 + row] * col[c].z;
    for (int row = 0; row < 4; ++row) o.m[12 + row] = p.m[row] * t.x + p.m[4 + row] * t.y + p.m[8 + row] * t.z + p.m[12 + row];
    // The loops above also fill the bottom row, and it is overwritten here with exactly 0, 0, 0,
    // 1, so the reference holds only for affine parents.
    o.m[3] = o.m[7] = o.m[11] = 0;
    o.m[15] = 1;
    return o;
}
}  // namespace

TEST(Matrices, TimesTRSRoundsEveryElementAsTheScalarSums) {
    Mat4 negativeZeros = Mat4::TRS({-0.0f, 0, -0.0f}, Quat{-0.0f, 0, -0.0f, 1}, {1, -0.0f, 1});
    const Mat4 kParents[] = {
        Mat4::Identity(),
        negativeZeros,
        Mat4::TRS({3, -1, 2}, Quat::Euler(20, 135, -10), {2, 0.5f, 1}),
        Mat4::TRS({1e7f, -3e-5f, 0.1f}, Quat::Euler(-89, 1, 179), {1e-4f, 7, -3}),
    };
    struct Local { Vec3 t; Quat r; Vec3 s; };
    std::vector<Local> locals = {
        {{0, 0, 0}, Quat::Identity(), {1, 1, 1}},
        {{-0.0f, -0.0f, -0.0f}, Quat{-0.0f, -0.0f, -0.0f, 1}, {-0.0f, 1, -0.0f}},
        {{0.4f, 0.5f, 0}, Quat::Euler(0, 180, 0), {1, 1, 1}},
        {{1, 0, -1}, Quat{0, 1, 0, -0.0f}, {-1, 1, 1}},
    };
    // Poses whose rounding matters: every lane of the packed sums sees different operands.
    uint32_t seed = 12345;
    // Unsigned wraparound makes the sequence the same on each run. The top 24 bits fit a float
    // exactly, so results lie in [-1, 1): seed >> 8 equal to 2^23 gives 0.5 * 2 - 1 = 0.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    };
    for (int i = 0; i < 64; ++i) {
        // Braced initialisers evaluate left to right, so the draws land in the same fields with
        // every compiler.
        Quat r = Quat{next(), next(), next(), next()}.Normalized();
        locals.push_back({{next() * 50, next() * 5, next() * 50}, r, {next() * 3, next() * 3, next() * 3}});
    }
    for (size_t p = 0; p < std::size(kParents); ++p)
        for (size_t l = 0; l < locals.size(); ++l) {
            const Local& c = locals[l];
            Mat4 expected = ScalarTimesTRS(kParents[p], c.t, c.r, c.s);
            Mat4 got = kParents[p].TimesTRS(c.t, c.r, c.s);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(std::bit_cast<uint32_t>(got.m[i]), std::bit_cast<uint32_t>(expected.m[i]))
                    << "parent " << p << ", local " << l << ", element " << i;
        }
}
