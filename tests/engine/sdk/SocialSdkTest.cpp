/*
 * Drives the social SDK frame by frame and reads from an in-memory recorder what it did. Init only
 * starts the SDK; the tests then raise the counter and call Tick once per frame, and the waiting
 * callbacks run when the configured number of frames has passed. Calls made too early are recorded
 * as well, with a result text that says so.
 */
#include "engine/sdk/SocialSdk.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using engine::SdkRecorder;
using engine::SdkSettings;
using engine::SocialSdk;

namespace {

class SocialSdkTest : public ::testing::Test {
protected:
    SocialSdkTest() {
        recorder.SetFrameSource([this] { return frame; });
    }

    // One frame of the runtime: the counter moves, then the SDK is ticked.
    void Frame(SocialSdk& sdk) {
        // The counter goes first so that a callback run from Tick sees the number of the new
        // frame.
        ++frame;
        sdk.Tick();
    }

    std::ostringstream log;
    // The empty path keeps the calls in memory, and `log` is declared above because the recorder
    // is built with it.
    SdkRecorder recorder{{}, log};
    SdkSettings settings;
    std::int64_t frame = 0;
};

}  // namespace

TEST_F(SocialSdkTest, InitCompletesOnTheConfiguredLaterFrameOrFails) {
    struct Case {
        int frames;
        bool fails;
    };
    constexpr Case kCases[] = {{1, false}, {2, false}, {5, false}, {2, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.frames) + (c.fails ? " frames, failing" : " frames"));
        settings.socialInitFrames = c.frames;
        settings.socialInitFails = c.fails;
        SocialSdk sdk(recorder, settings);
        int called = 0;
        std::int64_t calledOnFrame = -1;
        bool initialisedInCallback = false;
        sdk.Init([&] {
            ++called;
            calledOnFrame = frame;
            initialisedInCallback = sdk.IsInitialized();
        });
        const std::int64_t start = frame;
        EXPECT_FALSE(sdk.IsInitialized());
        // The three extra frames would show a callback that runs more than once.
        for (int i = 0; i < c.frames + 3; ++i) Frame(sdk);

        EXPECT_EQ(called, 1);
        // The second case starts on frame 4, as the first ran 1 + 3 frames, and calls back on
        // frame 6.
        EXPECT_EQ(calledOnFrame, start + c.frames);
        // A failed start still calls back, so a caller has to ask IsInitialized.
        EXPECT_EQ(initialisedInCallback, !c.fails);
        EXPECT_EQ(sdk.IsInitialized(), !c.fails);
        EXPECT_FALSE(sdk.IsInitPending());
    }
    EXPECT_EQ(recorder.Count("Social", "OnInitComplete"), 4);
    EXPECT_TRUE(recorder.Contains("Social", "Init"));
}

TEST_F(SocialSdkTest, EveryWaitingCallbackRunsOnceInOrderAndMayCallBackIn) {
    SocialSdk sdk(recorder, settings);  // two frames
    std::vector<std::string> order;
    // This callback calls Init while the waiting callbacks are being run; the new one must wait
    // for the next frame and not join the run.
    sdk.Init([&] {
        order.push_back("first");
        sdk.ActivateApp();
        sdk.Init([&] { order.push_back("again"); });
    });
    Frame(sdk);
    sdk.Init([&] { order.push_back("second"); });  // joins the pending start
    sdk.Init();
    Frame(sdk);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    Frame(sdk);  // an Init on an initialised SDK answers on the next frame
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "again"}));
    Frame(sdk);
    EXPECT_EQ(order.size(), 3u);

    std::vector<engine::SdkCall> calls = recorder.Calls();
    std::vector<std::string> seen;
    for (const auto& call : calls) seen.push_back(call.call + ":" + call.result);
    // The first three Inits share one completion. Its record comes before ActivateApp because it
    // is written before the callbacks run.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Init:", "Init:pending", "Init:pending", "OnInitComplete:initialised",
                        "ActivateApp:", "Init:already initialised", "OnInitComplete:initialised"}));
}

TEST_F(SocialSdkTest, AppEventsRecordNameValueAndTypedParametersInOrder) {
    settings.socialInitFrames = 1;
    SocialSdk sdk(recorder, settings);
    sdk.LogAppEvent("fb_mobile_level_achieved", 1.0f, {{"level", 3}, {"score", 120.0f}});
    EXPECT_EQ(recorder.Calls().back().result, "not initialised");
    sdk.ActivateApp();
    EXPECT_EQ(recorder.Calls().back().result, "not initialised");

    sdk.Init();
    Frame(sdk);
    sdk.LogAppEvent("fb_mobile_level_achieved", 1.0f, {{"level", 3}, {"score", 120.0f}});
    sdk.LogAppEvent("custom", 0.0f, {{"z", std::string("a \"b\"")}, {"a", true}, {"d", 0.25}});
    sdk.LogAppEvent("bare");

    using Args = std::vector<std::string>;
    // After name and value come the parameters in the order given, not sorted: ints plain, floats
    // with a fraction, strings quoted and escaped.
    EXPECT_TRUE(
        recorder.Contains("Social", "LogAppEvent",
                          Args{"fb_mobile_level_achieved", "1.0", "level=3", "score=120.0"}));
    EXPECT_TRUE(recorder.Contains("Social", "LogAppEvent",
                                  Args{"custom", "0.0", "z=\"a \\\"b\\\"\"", "a=true", "d=0.25"}));
    EXPECT_TRUE(recorder.Contains("Social", "LogAppEvent", Args{"bare", "none"}));
    EXPECT_EQ(recorder.Calls().back().result, "");
    // One event refused before Init plus three after it.
    EXPECT_EQ(recorder.Count("Social", "LogAppEvent"), 4);
}
