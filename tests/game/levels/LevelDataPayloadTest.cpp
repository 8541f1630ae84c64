#include <gtest/gtest.h>

#include "game/levels/LevelDataPayload.h"

using Brindle::Puffgrove::LevelDataPayload;

TEST(LevelDataPayload, StarCountsAreTheFloorOfTheSinglePrecisionShare) {
    struct Case {
        int total;
        float share;
        float expected;
    };
    // 0.53f and 0.59f sit just below their decimals, so the products fall short of 53 and 59;
    // 0.29f and 0.57f sit below too, but their products round up to 29 and 57 in single
    // precision (in double they would give 28 and 56).
    constexpr Case kStars[] = {{7, 0.5f, 3},     {10, 1.0f, 10},  {100, 0.53f, 52}, {100, 0.59f, 58},
                               {3, 0.34f, 1},    {3, 0.67f, 2},   {0, 0.9f, 0},     {0, 0.0f, 0},
                               {12, 0.0f, 0},    {1, 0.99f, 0},   {4, 0.25f, 1},    {9, 1.0f, 9},
                               {100, 0.29f, 29}, {100, 0.57f, 57}};
    for (Case c : kStars)
        EXPECT_EQ(LevelDataPayload::GetValueStarsFrom(c.total, c.share), c.expected)
            << c.total << " people at " << c.share;
}
