// The analytics facade and the social SDK wrapper, whose start-up completes on a later frame.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/AnalyticsService.h"
#include "framework/services/FacebookService.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

// Taken from the build's version macro, so the expected event strings follow the version the build
// defines instead of repeating it in each test.
const std::string kVersion = PUFFGROVE_VERSION;
// Passed to CallsWithout to leave these calls out of the social recording, so the expectations
// list just activations and app events and don't depend on how often start-up asks for its state.
const std::vector<std::string> kQueries = {"IsInitialized", "Init", "OnInitComplete"};

// Captures what the game writes to its debug log and to standard output.
class CapturedOutput {
public:
    // The redirect needs logText and outText to exist already. Members are built in declaration
    // order, so the two streams must stay declared above log_ and out_, whose initialisers hand
    // over their buffers and keep the old ones.
    CapturedOutput() : log_(std::clog.rdbuf(logText.rdbuf())), out_(std::cout.rdbuf(outText.rdbuf())) {}
    // Puts the old buffers back before the string streams are destroyed. Without this, std::clog
    // and std::cout would go on writing into freed buffers after the test.
    ~CapturedOutput() {
        std::clog.rdbuf(log_);
        std::cout.rdbuf(out_);
    }
    std::ostringstream logText, outText;

private:
    std::streambuf* log_;
    std::streambuf* out_;
};

class AnalyticsServiceTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        runtime.LoadEmptyScene("Analytics");
    }
    // The first call in a test also sets off the SDK start-up, which is why some tests call it and
    // ignore the result.
    AnalyticsService& Analytics() { return ServiceContainer::Instance().GetSingle<AnalyticsService>(); }
};

TEST_F(AnalyticsServiceTest, AWinGoesToBothSdksOnceTheSocialSdkHasStarted) {
    // Has to come before the first Analytics() call, because the start-up message is written while
    // the frames below run.
    CapturedOutput output;
    Analytics().GameStarted(3);
    // Two frames are enough for the social start-up to finish; a win reported earlier would not
    // reach that SDK.
    Frame(2);
    Analytics().GameFinished(3, true, 120);
    EXPECT_EQ(Calls("GameAnalytics"),
              (std::vector<std::string>{"Initialize()", "NewProgressionEvent(Start, " + kVersion + ", 00003)",
                                        "NewProgressionEvent(Complete, " + kVersion + ", 00003, score=120)"}));
    EXPECT_EQ(CallsWithout("Social", kQueries),
              (std::vector<std::string>{"ActivateApp()", "LogAppEvent(fb_mobile_level_achieved, 1.0, level=3, score=120.0)"}));
    EXPECT_EQ(output.logText.str(), "Facebook SDK init OK\n");
    EXPECT_EQ(output.outText.str(), "");
}

TEST_F(AnalyticsServiceTest, TheScoreReachesGameAnalyticsTruncatedAndTheSocialSdkAsGiven) {
    Analytics();
    Frame(2);
    struct Case {
        float score;
        const char* truncated;
        const char* asGiven;
    };
    // Game analytics gets an integer cut towards zero, so 120.9 gives 120 and -3.7 gives -3, not
    // -4. The value 3e9 is above the int range and is held at 2147483647, while the social event
    // keeps the float as it was.
    const Case kScores[] = {{120.9f, "120", "120.9"}, {-3.7f, "-3", "-3.7"}, {3e9f, "2147483647", "3e+09"}};
    for (const Case& c : kScores) {
        Analytics().GameFinished(1, true, c.score);
        EXPECT_EQ(Calls("GameAnalytics").back(),
                  "NewProgressionEvent(Complete, " + kVersion + ", 00001, score=" + c.truncated + ")");
        // An assertion rather than an expectation, since calling back() on an empty vector is
        // undefined behaviour.
        ASSERT_FALSE(CallsWithout("Social", kQueries).empty());
        EXPECT_EQ(CallsWithout("Social", kQueries).back(),
                  std::string("LogAppEvent(fb_mobile_level_achieved, 1.0, level=1, score=") + c.asGiven + ")");
    }
}

TEST_F(AnalyticsServiceTest, ALossGoesToGameAnalyticsOnlyWithoutTheScore) {
    Analytics();
    Frame(2);
    // The score of 50 must show up in neither recording: the Fail event has no score part and the
    // social list stays at its activation.
    Analytics().GameFinished(3, false, 50);
    EXPECT_EQ(Calls("GameAnalytics").back(), "NewProgressionEvent(Fail, " + kVersion + ", 00003)");
    EXPECT_EQ(CallsWithout("Social", kQueries), std::vector<std::string>{"ActivateApp()"});
}

TEST_F(AnalyticsServiceTest, AppEventsBeforeTheSocialStartUpHasCompletedAreDropped) {
    // The same expression creates the service and reports the win, so no frame has passed and the
    // social SDK is not ready. Game analytics records the event all the same.
    Analytics().GameFinished(3, true, 120);
    Frame(2);
    EXPECT_EQ(Calls("GameAnalytics").back(), "NewProgressionEvent(Complete, " + kVersion + ", 00003, score=120)");
    EXPECT_EQ(CallsWithout("Social", kQueries), std::vector<std::string>{"ActivateApp()"})
        << "the early event is neither sent nor queued for later";
}

TEST_F(AnalyticsServiceTest, AFailedSocialStartUpIsLoggedAndLaterEventsAreDropped) {
    // The failure setting must be written before the first Analytics() call, which begins the
    // start-up.
    WriteSdkSettings(R"({"socialInitFails": true})");
    CapturedOutput output;
    Analytics();
    // Longer than the two frames a successful start-up takes, so the missing app event comes from
    // the failure and not from a start-up still under way.
    Frame(5);
    Analytics().GameFinished(2, true, 10);
    EXPECT_EQ(output.logText.str(), "Failed to Initialize the Facebook SDK\n");
    EXPECT_EQ(CallsWithout("Social", kQueries), std::vector<std::string>{});
    EXPECT_EQ(Calls("GameAnalytics").back(), "NewProgressionEvent(Complete, " + kVersion + ", 00002, score=10)");
}

// Runs a service's start-up routine and notes when it has ended.
class InitializerHost : public engine::Behaviour {
public:
    bool done = false;
    // Takes the service by reference across a suspension, so the service must outlive the routine.
    // The flag is set after the awaited start-up has ended, not when it begins.
    engine::Routine Run(FacebookService& service) {
        co_await service.Initialize();
        done = true;
    }
};

TEST_F(AnalyticsServiceTest, TheSocialStartUpRoutineEndsOnceTheSdkHasAnswered) {
    CapturedOutput output;
    FacebookService& facebook = ServiceContainer::Instance().GetSingle<FacebookService>();
    Frame(2);  // the constructor's own start-up completes first
    auto& host = ActiveScene().CreateObject("Host").AddComponent<InitializerHost>();
    host.StartRoutine(host.Run(facebook));
    EXPECT_FALSE(host.done);
    Frame(2);
    EXPECT_TRUE(host.done) << "already running: activation and one frame";
    // One activation comes from the constructor's start-up and one from the routine run here. The
    // log line appears once, so the second run activates again without repeating the
    // initialisation message.
    EXPECT_EQ(CallsWithout("Social", kQueries), (std::vector<std::string>{"ActivateApp()", "ActivateApp()"}));
    EXPECT_EQ(output.logText.str(), "Facebook SDK init OK\n");
}

}  // namespace
