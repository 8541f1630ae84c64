#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <string>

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
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(got.m[i], expected.m[i]) << "parent " << p << ", local " << l << ", element " << i;
        }
}
