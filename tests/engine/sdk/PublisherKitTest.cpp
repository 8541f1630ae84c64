/*
 * Checks the publisher kit through the calls it records: stage numbering, the information popup
 * and its callback, and the shared kit returned by Core. The first tests build a kit on a recorder
 * of their own. The last two use the process-wide kit, so they first point the store at a new
 * temporary folder and relaunch the SDKs.
 */
#include "engine/sdk/PublisherKit.h"

#include "engine/sdk/SdkLaunch.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::PublisherKit;
using engine::SdkRecorder;
using Args = std::vector<std::string>;

namespace {

// Flattens each call to one line so that a whole sequence can be compared at once: the name, the
// arguments, then " -> " and the result if there is one, as in "CloseInformationPopup -> closed".
std::vector<std::string> CallsWithArgs(const SdkRecorder& recorder) {
    std::vector<std::string> lines;
    for (const auto& call : recorder.Calls()) {
        std::string line = call.call;
        for (const auto& arg : call.args) line += " " + arg;
        if (!call.result.empty()) line += " -> " + call.result;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(PublisherKitTest, StagesCarryTheOverriddenLevelAndTheKitDefaults) {
    std::ostringstream log;
    SdkRecorder recorder({}, log);
    PublisherKit kit(recorder);
    kit.StageStart();
    kit.StageComplete();
    kit.StageStart();  // the kit counts on by itself
    // The override replaces the kit's own count, so the next start records 3 although stage 2 was
    // never finished. It is set again after the failure, and stage 3 starts once more.
    kit.SetLevelOverride(3);
    kit.StageStart();
    kit.StageFailure();
    kit.SetLevelOverride(3);
    kit.StageStart();
    // All three values are given here. The earlier call without arguments records levelSize=1 and
    // score=-1 and no success entry at all.
    kit.StageComplete(2, 50, true);

    EXPECT_EQ(
        CallsWithArgs(recorder),
        (std::vector<std::string>{"StageStart 1", "StageComplete levelSize=1 score=-1",
                                  "StageStart 2", "SetLevelOverride 3", "StageStart 3",
                                  "StageFailure score=-1", "SetLevelOverride 3", "StageStart 3",
                                  "StageComplete levelSize=2 score=50 success=true"}));
}

TEST(PublisherKitTest, ThePopupCallsItsCloseCallbackOnceAndIgnoresASecondRequest) {
    std::ostringstream log;
    SdkRecorder recorder({}, log);
    PublisherKit kit(recorder);
    int firstClosed = 0;
    int secondClosed = 0;
    kit.ShowInformationPopup([&] { ++firstClosed; });
    // Dropped because a popup is already up: it is recorded as "already shown", and its callback
    // does not run when the first popup closes.
    kit.ShowInformationPopup([&] { ++secondClosed; }, "Other text");
    EXPECT_TRUE(kit.IsInformationPopupShown());
    kit.CloseInformationPopup();
    kit.CloseInformationPopup();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
    EXPECT_FALSE(kit.IsInformationPopupShown());

    // For this to work the popup must count as closed before its callback runs, or the inner
    // request would be turned away as "already shown". The log expects "closed" first and then
    // "shown".
    kit.ShowInformationPopup([&] { kit.ShowInformationPopup(); });  // reopens from its own callback
    kit.CloseInformationPopup();
    EXPECT_TRUE(kit.IsInformationPopupShown());
    kit.ShowInformationPopup();

    EXPECT_EQ(CallsWithArgs(recorder),
              (std::vector<std::string>{
                  "ShowInformationPopup (default text) -> shown",
                  "ShowInformationPopup Other text -> already shown",
                  "CloseInformationPopup -> closed", "CloseInformationPopup -> nothing shown",
                  "ShowInformationPopup (default text) -> shown", "CloseInformationPopup -> closed",
                  "ShowInformationPopup (default text) -> shown",
                  "ShowInformationPopup (default text) -> already shown"}));
}

TEST(PublisherKitTest, TheCoreObjectIsMissingWhenTheSettingsSaySo) {
    std::string pattern = (fs::temp_directory_path() / "puffgrove-kit-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    engine::KeyValueStore::SetDataDirectory(folder);
    engine::RelaunchSdks();
    // Written after the relaunch but before the first call to Core, which is when the settings
    // have to be read for this to take effect.
    std::ofstream(folder / "sdk-settings.json") << R"({"publisherKitPresent": false})";
    unsetenv("PUFFGROVE_SDK_SETTINGS");
    EXPECT_EQ(PublisherKit::Core(), nullptr);
    fs::remove_all(folder);
}

TEST(PublisherKitTest, TheCoreObjectIsOneKitRecordingToTheProcessLog) {
    std::string pattern = (fs::temp_directory_path() / "puffgrove-kit-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    engine::KeyValueStore::SetDataDirectory(folder);
    engine::RelaunchSdks();
    unsetenv("PUFFGROVE_SDK_SETTINGS");
    PublisherKit* kit = PublisherKit::Core();
    ASSERT_NE(kit, nullptr);
    // Repeated calls must return the same kit, so that state such as the stage count is shared by
    // all callers.
    EXPECT_EQ(PublisherKit::Core(), kit);
    kit->StageStart();
    // The shared kit writes to the process-wide recorder, so the call is looked up there and not
    // in a local one.
    EXPECT_TRUE(SdkRecorder::Instance().Contains("PublisherKit", "StageStart", {"1"}));
    EXPECT_TRUE(fs::exists(folder / "progress.db"));
    fs::remove_all(folder);
}
