/*
 * Compares two null-tolerant helpers by counting calls: Do runs its action even for a null target,
 * while DoWith skips the call if either is null.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/ObjectExtensions.h"

using Brindle::ObjectExtensions;

TEST(ObjectExtensions, DoNeedsOnlyAnActionWhileDoWithNeedsBoth) {
    std::string target = "door";
    std::string* none = nullptr;
    int doCalls = 0, doWithCalls = 0;
    std::function<void(std::string*)> countDo = [&](std::string*) { ++doCalls; };
    std::function<void(std::string*)> countDoWith = [&](std::string* s) { ++doWithCalls; EXPECT_EQ(*s, "door"); };

    ObjectExtensions::Do(&target, countDo);
    ObjectExtensions::Do(none, countDo);
    // The type is spelled out because it can't be deduced from nullptr. Do takes the pointer type
    // itself, DoWith the type pointed to.
    ObjectExtensions::Do<std::string*>(&target, nullptr);
    EXPECT_EQ(doCalls, 2);

    ObjectExtensions::DoWith(&target, countDoWith);
    ObjectExtensions::DoWith(none, countDoWith);
    ObjectExtensions::DoWith<std::string>(&target, nullptr);
    EXPECT_EQ(doWithCalls, 1);
}
