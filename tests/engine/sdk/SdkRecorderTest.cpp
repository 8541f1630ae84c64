/*
 * Checks the recorder that logs SDK calls, mostly on a database file in a fresh temporary folder.
 * Calls go in through Record and come back two ways: Calls, Contains and Count answer for the
 * recorder's own session, while PrintRecentCalls also shows earlier sessions from the same file.
 * Several tests therefore open a second recorder to see what the first one left on disk. Frame,
 * clock and complaint stream come from the tests, so printed text can be compared exactly.
 */
#include "engine/sdk/SdkRecorder.h"

#include "engine/sdk/SdkLaunch.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::SdkCall;
using engine::SdkRecorder;

namespace {

// Nothing exists at `file` until a test or a recorder creates it, and an empty `log` at the end of
// a test means that nothing was complained about.
class SdkRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it gets a writable string, and `folder` takes
        // the name only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "puffgrove-sdk-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A recorder on `file` whose frame and clock are driven by `frame` and `seconds`.
    void Drive(SdkRecorder& recorder) {
        // The lambdas read the fixture's fields when they are called, so a test only has to assign
        // `frame` or `seconds` before the next Record.
        recorder.SetFrameSource([this] { return frame; });
        recorder.SetClock([this] { return seconds; });
    }

    fs::path folder;
    fs::path file;
    std::int64_t frame = 0;
    double seconds = 0;
    std::ostringstream log;
};

}  // namespace

TEST_F(SdkRecorderTest, CallsReadBackInOrderWithArgumentsFrameAndTime) {
    SdkRecorder recorder(file, log);
    Drive(recorder);
    frame = 3;
    seconds = 0.25;
    recorder.Record("GameAnalytics", "NewProgressionEvent", {"Start", "0.1.0", "00001"});
    frame = 4;
    seconds = 0.5;
    // Separators, quotes, escapes and newlines inside arguments must not split or merge them.
    const std::vector<std::string> awkward = {"a, b", "\"quoted\"", "line\nbreak", "", "[\"x\"]",
                                              "back\\slash\\", "tab\there", "caf\xc3\xa9"};
    recorder.Record("Social", "LogAppEvent", awkward, "not initialised");

    std::vector<SdkCall> calls = recorder.Calls();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].sdk, "GameAnalytics");
    EXPECT_EQ(calls[0].call, "NewProgressionEvent");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"Start", "0.1.0", "00001"}));
    EXPECT_EQ(calls[0].result, "");
    EXPECT_EQ(calls[0].frame, 3);
    EXPECT_DOUBLE_EQ(calls[0].realTime, 0.25);
    EXPECT_EQ(calls[1].args, awkward);
    EXPECT_EQ(calls[1].result, "not initialised");
    EXPECT_EQ(calls[1].frame, 4);

    // Without an argument list any arguments match; with one, the whole list must match, so the
    // first two of three values are not enough.
    EXPECT_TRUE(recorder.Contains("Social", "LogAppEvent"));
    EXPECT_TRUE(
        recorder.Contains("GameAnalytics", "NewProgressionEvent", {"Start", "0.1.0", "00001"}));
    EXPECT_FALSE(recorder.Contains("GameAnalytics", "NewProgressionEvent", {"Start", "0.1.0"}));
    EXPECT_FALSE(recorder.Contains("Social", "NewProgressionEvent"));
    EXPECT_EQ(log.str(), "");
}

TEST_F(SdkRecorderTest, EachRecorderSeesItsOwnSessionAndThePrintoutSeesAll) {
    {
        SdkRecorder first(file, log);
        Drive(first);
        // `seconds` is still 0 here, which gives the 0.000s in the printout below.
        frame = 10;
        first.Record("Haptics", "Haptic", {"LightImpact", "false", "false", "-1"}, "played");
    }
    SdkRecorder second(file, log);
    Drive(second);
    frame = 2;
    seconds = 1.5;
    second.Record("PublisherKit", "StageStart", {"4"});
    second.Record("GameAnalytics", "Initialize");

    EXPECT_EQ(second.Calls().size(), 2u);
    EXPECT_FALSE(second.Contains("Haptics", "Haptic"));

    std::ostringstream out;
    second.PrintRecentCalls(out, 10);
    // The number after # is the session, and the arrow appears only for a call with a result.
    EXPECT_EQ(out.str(),
              "#1 frame 10 0.000s  Haptics.Haptic(LightImpact, false, false, -1) -> played\n"
              "#2 frame 2 1.500s  PublisherKit.StageStart(4)\n"
              "#2 frame 2 1.500s  GameAnalytics.Initialize()\n");
    std::ostringstream lastOne;
    second.PrintRecentCalls(lastOne, 1);
    EXPECT_EQ(lastOne.str(), "#2 frame 2 1.500s  GameAnalytics.Initialize()\n");
    std::ostringstream none;
    second.PrintRecentCalls(none, 0);
    EXPECT_EQ(none.str(), "");

    SdkRecorder third(file, log);
    EXPECT_NE(third.Session(), second.Session());
    EXPECT_TRUE(third.Calls().empty());
}

TEST_F(SdkRecorderTest, TheProcessLogKeepsAFileOfItsOwnBesideTheStore) {
    // A progress file from the days when the log lived in it: the log tables go, the progress stays.
    {
        SdkRecorder old(file, log);
        old.Record("GameAnalytics", "Initialize");
        engine::KeyValueStore(file, log).SetInt("LEVEL", 5);
    }
    // The default path is set before either Instance is asked for, so that both process-wide
    // objects work in the temporary folder.
    engine::KeyValueStore::SetDefaultPath(file);
    engine::RelaunchSdks();
    SdkRecorder& recorder = SdkRecorder::Instance();
    recorder.Record("GameAnalytics", "GetABTestingId", {}, "T1");

    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("LEVEL", 1), 5);
    EXPECT_TRUE(fs::exists(folder / SdkRecorder::kFileName));
    std::ostringstream out;
    // A separate recorder reads the file. The call belongs to another session, so it is looked up
    // in the printout and not with Contains.
    SdkRecorder(folder / SdkRecorder::kFileName, log).PrintRecentCalls(out, 5);
    EXPECT_NE(out.str().find("GetABTestingId() -> T1"), std::string::npos) << out.str();
    EXPECT_EQ(log.str(), "");
}

TEST_F(SdkRecorderTest, TheLogStaysBoundedWhileItRecords) {
    SdkRecorder recorder(file, log);
    for (int i = 0; i < SdkRecorder::kKeptCalls + 2 * SdkRecorder::kPruneEvery; ++i) {
        recorder.Record("Social", "IsInitialized", {std::to_string(i)});
    }
    std::ostringstream out;
    SdkRecorder(file, log).PrintRecentCalls(out, 2 * SdkRecorder::kKeptCalls);
    std::string printed = out.str();
    // Each printed call ends in one newline, so newlines count calls. Pruning happens in steps,
    // and between two of them the log may exceed the kept number by up to kPruneEvery.
    EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'),
              SdkRecorder::kKeptCalls + SdkRecorder::kPruneEvery);
    // `i` starts at 0, so the newest call carries the loop bound minus one.
    EXPECT_NE(printed.find("IsInitialized(" + std::to_string(SdkRecorder::kKeptCalls + 2 * SdkRecorder::kPruneEvery - 1) + ")"),
              std::string::npos);
}

TEST_F(SdkRecorderTest, ADamagedLogIsStartedAgain) {
    std::ofstream(file, std::ios::binary) << "not a database at all, just some bytes";
    SdkRecorder recorder(file, log);
    recorder.Record("Social", "Init");
    EXPECT_EQ(SdkRecorder(file, log).Count("Social", "Init"), 0);  // a new session, same file
    EXPECT_EQ(recorder.Count("Social", "Init"), 1);
    EXPECT_NE(log.str().find("started again"), std::string::npos) << log.str();
}

TEST_F(SdkRecorderTest, OnlyTheLatestCallsAreKeptAcrossRuns) {
    {
        SdkRecorder recorder(file, log);
        // The <= makes kKeptCalls + 1 calls, numbered from 0, which is one too many to keep.
        for (int i = 0; i <= SdkRecorder::kKeptCalls; ++i) {
            recorder.Record("Social", "IsInitialized", {std::to_string(i)});
        }
    }
    SdkRecorder next(file, log);
    std::ostringstream out;
    next.PrintRecentCalls(out, SdkRecorder::kKeptCalls + 5);
    std::string printed = out.str();
    // After closing and reopening the count is exact, without the slack allowed while recording.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), SdkRecorder::kKeptCalls);
    EXPECT_EQ(printed.find("IsInitialized(0)"), std::string::npos);
    // The closing parenthesis matters: it keeps 1 from matching 10 or 100.
    EXPECT_NE(printed.find("IsInitialized(1)"), std::string::npos);
}

TEST_F(SdkRecorderTest, WithoutAFileCallsAreKeptInMemory) {
    SdkRecorder recorder({}, log);
    recorder.Record("Haptics", "SetHapticsActive", {"false"});
    EXPECT_TRUE(recorder.Contains("Haptics", "SetHapticsActive", {"false"}));

    fs::create_directory(file);  // a folder where the database should be
    SdkRecorder unusable(file, log);
    unusable.Record("Haptics", "SetHapticsActive", {"true"});
    EXPECT_EQ(unusable.Count("Haptics", "SetHapticsActive"), 1);
    EXPECT_NE(log.str().find(file.string()), std::string::npos) << log.str();
}

TEST(SdkRecorderArgumentTest, NumbersKeepTheirType) {
    EXPECT_EQ(SdkRecorder::Argument(3), "3");
    EXPECT_EQ(SdkRecorder::Argument(-1), "-1");
    EXPECT_EQ(SdkRecorder::Argument(true), "true");
    EXPECT_EQ(SdkRecorder::Argument(false), "false");
    struct FloatCase {
        float value;
        const char* text;
    };
    // Whole values keep a ".0" so that a float can be told from an int, and 0.1f comes out as the
    // shortest text, not as 0.100000001. A value in exponent form, 1e+20, gets no ".0".
    constexpr FloatCase kFloats[] = {{120.0f, "120.0"}, {1.5f, "1.5"},   {0.1f, "0.1"},
                                     {0.0f, "0.0"},     {-2.0f, "-2.0"}, {1e20f, "1e+20"}};
    for (auto c : kFloats) EXPECT_EQ(SdkRecorder::Argument(c.value), c.text);
    EXPECT_EQ(SdkRecorder::Argument(0.1), "0.1");
}
