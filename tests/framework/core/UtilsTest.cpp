/*
 * Checks that the range test includes both ends and takes its bounds as given.
 */
#include <gtest/gtest.h>

#include "framework/core/Utils.h"

using Brindle::Utils;

TEST(Utils, IsBetweenIncludesBothEnds) {
    struct Case {
        float value, min, max;
        bool between;
    };
    // In the last case 3 lies between 2 and 5, but the bounds are reversed. They aren't swapped,
    // so the result is false.
    const Case cases[] = {{2, 2, 5, true},     {5, 2, 5, true},     {3.5f, 2, 5, true}, {5.01f, 2, 5, false},
                          {1.99f, 2, 5, false}, {-1, -2, -1, true}, {3, 5, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Utils::IsBetween(c.value, c.min, c.max), c.between) << c.value << " in [" << c.min << ", " << c.max << "]";
}
