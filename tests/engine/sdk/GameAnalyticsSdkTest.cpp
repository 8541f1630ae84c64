/*
 * Drives the analytics SDK and reads back what it recorded: the name, arguments and result of each
 * call. Events sent before Initialize are still recorded, but with a result that marks them.
 * Remote values and the test assignment come through only when the SDK is initialised and the
 * settings say they are ready; otherwise the getters answer with defaults or empty text.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using engine::GameAnalyticsSdk;
using engine::ProgressionStatus;
using engine::SdkRecorder;
using engine::SdkSettings;
using Args = std::vector<std::string>;

namespace {

// An in-memory recorder and a settings object the test fills before using the SDK.
class GameAnalyticsSdkTest : public ::testing::Test {
protected:
    // The order of these members matters: the recorder is built on log, and sdk on the recorder
    // and the settings, so each must be declared after what it uses.
    std::ostringstream log;
    SdkRecorder recorder{{}, log};
    SdkSettings settings;
    GameAnalyticsSdk sdk{recorder, settings};

    // Needs at least one recorded call, since back() on an empty list is undefined.
    engine::SdkCall Last() const { return recorder.Calls().back(); }
};

}  // namespace

TEST_F(GameAnalyticsSdkTest, ProgressionEventsRecordStatusPartsAndScore) {
    sdk.Initialize();
    sdk.NewProgressionEvent(ProgressionStatus::START, "0.1.0", "00001");
    sdk.NewProgressionEvent(ProgressionStatus::COMPLETE, "0.1.0", "00003", 120);
    sdk.NewProgressionEvent(ProgressionStatus::FAIL, "0.1.0", "00003");
    sdk.NewProgressionEvent(ProgressionStatus::START, "world");
    sdk.NewProgressionEvent(ProgressionStatus::START, "w", "l", "phase");
    // The bare 0 has to be taken as a score and not as a second name, and a score of zero is still
    // written, as "score=0".
    sdk.NewProgressionEvent(ProgressionStatus::COMPLETE, "w", 0);
    sdk.NewProgressionEvent(ProgressionStatus::COMPLETE, "w", "l", "p", -4);
    sdk.NewProgressionEvent(ProgressionStatus::COMPLETE, "w", "l", 1.5f);
    // Empty parts are left out of the record, so this gives "Complete", "w", "score=120.0". A
    // float score keeps a decimal even when whole, while the int 120 above is written as "120".
    sdk.NewProgressionEvent(ProgressionStatus::COMPLETE, "w", "", "", 120.0f);

    const std::vector<Args> expected = {
        {"Start", "0.1.0", "00001"},
        {"Complete", "0.1.0", "00003", "score=120"},
        {"Fail", "0.1.0", "00003"},
        {"Start", "world"},
        {"Start", "w", "l", "phase"},
        {"Complete", "w", "score=0"},
        {"Complete", "w", "l", "p", "score=-4"},
        {"Complete", "w", "l", "score=1.5"},
        {"Complete", "w", "score=120.0"},
    };
    std::vector<engine::SdkCall> calls = recorder.Calls();
    // Initialize is recorded too and takes index 0, hence the extra one here and the i + 1 below.
    // The assertion stops the test before the loop could index past the end.
    ASSERT_EQ(calls.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i + 1].call, "NewProgressionEvent");
        EXPECT_EQ(calls[i + 1].args, expected[i]) << "event #" << i;
        EXPECT_EQ(calls[i + 1].result, "") << "event #" << i;
    }
}

// A value of 0.0f is a given value and is recorded as "0.0"; only the call without a value records
// the name alone.
TEST_F(GameAnalyticsSdkTest, DesignEventsRecordTheirValueOnlyWhenGiven) {
    sdk.Initialize();
    sdk.NewDesignEvent("tutorial:done");
    sdk.NewDesignEvent("coins", 0.0f);
    sdk.NewDesignEvent("speed", 2.5f);
    EXPECT_TRUE(recorder.Contains("GameAnalytics", "NewDesignEvent", {"tutorial:done"}));
    EXPECT_TRUE(recorder.Contains("GameAnalytics", "NewDesignEvent", {"coins", "0.0"}));
    EXPECT_TRUE(recorder.Contains("GameAnalytics", "NewDesignEvent", {"speed", "2.5"}));
}

TEST_F(GameAnalyticsSdkTest, EventsBeforeInitialisationAreMarkedAndInitialisingTwiceIsHarmless) {
    sdk.NewDesignEvent("early");
    EXPECT_EQ(Last().result, "not initialised");
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.Initialize();
    sdk.Initialize();
    EXPECT_EQ(Last().result, "already initialised");
    sdk.NewDesignEvent("late");
    EXPECT_EQ(Last().result, "");
}

TEST_F(GameAnalyticsSdkTest, RemoteSettingsAndTheAssignmentArriveOnlyWhenReady) {
    settings.remoteConfigs = {{"speed", "1.5"}};
    settings.abTestId = "T1";
    settings.abTestVariant = "B";

    struct Case {
        bool initialised;
        bool ready;
        bool expectReady;
    };
    // Either condition alone is not enough: ready settings without Initialize, and Initialize
    // without ready settings, both answer not ready.
    constexpr Case kCases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("initialised ") + (c.initialised ? "yes" : "no") + ", ready " +
                     (c.ready ? "yes" : "no"));
        settings.remoteConfigsReady = c.ready;
        // A new SDK for each case, so one initialised earlier cannot affect it. The recorder is
        // shared, so Last() still sees the newest call.
        GameAnalyticsSdk fresh(recorder, settings);
        if (c.initialised) fresh.Initialize();
        EXPECT_EQ(fresh.IsRemoteConfigsReady(), c.expectReady);
        EXPECT_EQ(Last().result, c.expectReady ? "true" : "false");
        // Until the values are ready the caller's default comes back even for a key that exists:
        // "0" and not "1.5". A key that is missing gives the default in all three cases, or empty
        // text when none is passed.
        EXPECT_EQ(fresh.GetRemoteConfigsValueAsString("speed", "0"), c.expectReady ? "1.5" : "0");
        EXPECT_EQ(fresh.GetRemoteConfigsValueAsString("missing", "dflt"), "dflt");
        EXPECT_EQ(fresh.GetRemoteConfigsValueAsString("Speed"), "");  // keys are case-sensitive
        EXPECT_EQ(fresh.GetABTestingId(), c.expectReady ? "T1" : "");
        EXPECT_EQ(fresh.GetABTestingVariantId(), c.expectReady ? "B" : "");
        EXPECT_EQ(Last().call, "GetABTestingVariantId");
        EXPECT_EQ(Last().result, c.expectReady ? "B" : "");
    }
    // The default is recorded as an argument beside the key; the value handed back goes into the
    // result.
    EXPECT_TRUE(
        recorder.Contains("GameAnalytics", "GetRemoteConfigsValueAsString", {"speed", "0"}));
}
