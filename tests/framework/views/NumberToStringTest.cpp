/*
 * Checks two lookups that answer a number outside their range with an empty string, and a splitter
 * that writes a number's digits into the caller's buffer and returns how many it wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/views/NumberToString.h"

using Brindle::NumberToString;

TEST(NumberToString, PreparesPrefixedNumbersUpToItsMaximum) {
    NumberToString labels(3, "L", "!");
    struct Case { int number; const char* expected; };
    // The maximum is included: 3 has a label, while 4 and -1 lie outside and give an empty string
    // without prefix or suffix.
    constexpr Case kCases[] = {{0, "L0!"}, {3, "L3!"}, {4, ""}, {-1, ""}};
    for (auto c : kCases) EXPECT_EQ(labels.GetNumberToString(c.number), c.expected) << c.number;

    NumberToString plain;  // 0..10, no prefix or suffix
    EXPECT_EQ(plain.GetNumberToString(10), "10");
    EXPECT_EQ(plain.GetNumberToString(11), "");
    // A maximum of -1 prepares no labels, so even 0 is out of range.
    NumberToString none(-1);
    EXPECT_EQ(none.GetNumberToString(0), "");
}

TEST(NumberToString, SingleDigitsOnlyFromTheSharedTable) {
    struct Case { int number; const char* expected; };
    constexpr Case kCases[] = {{0, "0"}, {9, "9"}, {10, ""}, {-1, ""}};
    for (auto c : kCases) EXPECT_EQ(NumberToString::GetNumberString(c.number), c.expected) << c.number;
}

TEST(NumberToString, GetStringsWritesDigitsLeastSignificantFirst) {
    struct Case {
        int number;
        size_t buffer;
        int written;
        std::vector<std::string> digits;  // the buffer afterwards; "-" was never written
    };
    // 407 gives 7, 0, 4 and returns 3, leaving the two slots behind them as they were. Zero and
    // negative numbers write nothing and return 0, so the return value, not the buffer, tells
    // which slots are valid.
    const Case kCases[] = {
        {407, 5, 3, {"7", "0", "4", "-", "-"}},
        {12345, 3, 3, {"5", "4", "3"}},  // higher digits dropped
        {0, 2, 0, {"-", "-"}},
        {-42, 2, 0, {"-", "-"}},
        {8, 0, 0, {}},
    };
    for (const Case& c : kCases) {
        std::vector<std::string> buffer(c.buffer, "-");
        EXPECT_EQ(NumberToString::GetStrings(c.number, buffer), c.written) << c.number;
        EXPECT_EQ(buffer, c.digits) << c.number;
    }
}
