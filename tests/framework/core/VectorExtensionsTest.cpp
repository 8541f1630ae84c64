/*
 * Checks the per-axis vector helpers with two tables of result and expectation, one for Vec3 and
 * one for Vec2. The components of each input differ from one another, so a helper that works on
 * the wrong axis gives a visibly different vector.
 */
#include <gtest/gtest.h>

#include "framework/core/VectorExtensions.h"

using Brindle::VectorExtensions;
using engine::Vec2;
using engine::Vec3;

TEST(VectorExtensions, EachOperationTouchesOnlyItsComponent) {
    const Vec3 v{2, 3, 4};
    struct Case3 {
        Vec3 got, expected;
    };
    // Setting Y to 0 shows that zero is stored like other values: {2, 3, 4} becomes {2, 0, 4}.
    const Case3 cases3[] = {
        {VectorExtensions::ScaleX(v, 2), {4, 3, 4}},  {VectorExtensions::ScaleY(v, 2), {2, 6, 4}},
        {VectorExtensions::ScaleZ(v, 2), {2, 3, 8}},  {VectorExtensions::AddX(v, -1), {1, 3, 4}},
        {VectorExtensions::AddY(v, -1), {2, 2, 4}},   {VectorExtensions::AddZ(v, -1), {2, 3, 3}},
        {VectorExtensions::WithX(v, 9), {9, 3, 4}},   {VectorExtensions::WithY(v, 0), {2, 0, 4}},
        {VectorExtensions::WithZ(v, 9), {2, 3, 9}},
    };
    for (size_t i = 0; i < std::size(cases3); ++i) EXPECT_EQ(cases3[i].got, cases3[i].expected) << "case " << i;

    const Vec2 w{2, 3};
    struct Case2 {
        Vec2 got, expected;
    };
    const Case2 cases2[] = {
        {VectorExtensions::ScaleX(w, 3), {6, 3}}, {VectorExtensions::ScaleY(w, 3), {2, 9}},
        {VectorExtensions::AddX(w, 1), {3, 3}},   {VectorExtensions::AddY(w, 1), {2, 4}},
        {VectorExtensions::WithX(w, 7), {7, 3}},  {VectorExtensions::WithY(w, 7), {2, 7}},
    };
    // Comparing x and y separately lets a failure name the axis as well as the case.
    for (size_t i = 0; i < std::size(cases2); ++i) {
        EXPECT_EQ(cases2[i].got.x, cases2[i].expected.x) << "case " << i;
        EXPECT_EQ(cases2[i].got.y, cases2[i].expected.y) << "case " << i;
    }
}
