/*
 * Checks the exact calls that the game analytics service makes to its SDK and the values it reads
 * back. Each test gets the service from the container, calls it, and compares the recorded calls
 * as text. Initialisation is recorded ahead of the first event, so a full list of calls starts
 * with it. SDK settings that a test needs must be written before it first asks for the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/ServiceContainer.h"
#include "framework/services/GameAnalyticsService.h"
#include "tests/support/SceneFlowFixture.h"

using Brindle::GameAnalyticsService;
using Brindle::ServiceContainer;

namespace {

const std::string kVersion = PUFFGROVE_VERSION;

class GameAnalyticsServiceTest : public testing_support::SceneFlowFixture {
protected:
    GameAnalyticsService& Service() { return ServiceContainer::Instance().GetSingle<GameAnalyticsService>(); }
};

TEST_F(GameAnalyticsServiceTest, ProgressionEventsCarryTheVersionAndTheLevelPaddedToFiveDigits) {
    struct Case {
        int level;
        const char* padded;
    };
    // Zeros fill the digits up to five and a minus sign comes on top, so -5 becomes -00005, six
    // characters long. Longer numbers are kept whole: 100000 is not cut. The lowest int is written
    // as a subtraction because 2147483648 does not fit an int literal.
    constexpr Case kLevels[] = {{1, "00001"},       {42, "00042"},   {99999, "99999"},
                                {100000, "100000"}, {123456, "123456"}, {0, "00000"},
                                {-5, "-00005"},     {-2147483647 - 1, "-2147483648"}};
    for (Case c : kLevels) {
        Service().StartLevel(c.level);
        EXPECT_EQ(Calls("GameAnalytics").back(), "NewProgressionEvent(Start, " + kVersion + ", " + c.padded + ")");
    }
    EXPECT_EQ(Calls("GameAnalytics").front(), "Initialize()") << "the SDK starts before the first event";
}

TEST_F(GameAnalyticsServiceTest, CompletionCarriesTheScoreAndAFailureDoesNot) {
    Service().LevelCompleted(3, 120);
    Service().LevelFail(3);
    // A custom event without a value is sent with 0.0, and the whole number 7 arrives as 7.0.
    Service().SendCustom("tutorial_done");
    Service().SendCustom("coins", 7);
    EXPECT_EQ(Calls("GameAnalytics"),
              (std::vector<std::string>{"Initialize()", "NewProgressionEvent(Complete, " + kVersion + ", 00003, score=120)",
                                        "NewProgressionEvent(Fail, " + kVersion + ", 00003)",
                                        "NewDesignEvent(tutorial_done, 0.0)", "NewDesignEvent(coins, 7.0)"}));
}

TEST_F(GameAnalyticsServiceTest, RemoteSettingsAndTheTestAssignmentComeFromTheSdk) {
    // Written before the first Service() call, so the SDK starts with these values.
    WriteSdkSettings(R"({"remoteConfigs": {"speed": "1.5"}, "abTestId": "T1", "abTestVariant": "B"})");
    EXPECT_TRUE(Service().RemoteConfigAreReady());
    EXPECT_EQ(Service().GetRemoteConfig("speed"), "1.5");
    EXPECT_EQ(Service().GetRemoteConfig("missing"), "");
    EXPECT_EQ(Service().GetABTestID(), "T1");
    EXPECT_EQ(Service().GetABVariant(), "B");
}

}  // namespace
