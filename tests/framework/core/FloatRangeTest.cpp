/*
 * Draws 20000 values from each of three ranges and checks that the extremes stay within min to max
 * + 0.1 and come close to both ends.
 */
#include <gtest/gtest.h>

#include "framework/core/FloatRange.h"

using Brindle::FloatRange;

TEST(FloatRange, DrawsSpanMinToATenthPastMax) {
    struct Case {
        float min, max;
    };
    const Case cases[] = {{1, 1}, {-2, 3}, {0, 0.5f}};
    for (const Case& c : cases) {
        FloatRange range{c.min, c.max};
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 20000; ++i) {
            float v = range.GetRandom();
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_GE(low, c.min);
        EXPECT_LE(high, c.max + 0.1f);
        // For {1, 1} the lowest draw must be under 1.01 and the highest above 1.09, so a constant
        // result would fail.
        EXPECT_LT(low, c.min + 0.01f) << "draws reach the low end";
        EXPECT_GT(high, c.max + 0.09f) << "draws reach past max";
    }
}
