/*
 * Imitates two launches of the app within one process and checks that nothing from the first
 * reaches the second: settings, recorded calls, SDK state or pending callbacks. A launch points
 * the store at a folder, supplies a settings file there and relaunches the SDKs. The settings may
 * also be written after the relaunch, as long as no SDK call has come in between.
 */
#include "engine/sdk/SdkLaunch.h"

#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/HapticsDevice.h"
#include "engine/sdk/PublisherKit.h"
#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Two launches of the app in one process, each in a data folder of its own.
class SdkLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("PUFFGROVE_SDK_SETTINGS");
        for (fs::path* f : {&first, &second}) {
            std::string pattern = (fs::temp_directory_path() / "puffgrove-launch-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            *f = pattern;
        }
    }
    void TearDown() override {
        KeyValueStore::Open({});
        fs::remove_all(first);
        fs::remove_all(second);
    }
    // The folder is set before the relaunch, so that what starts afresh finds this launch's store
    // and settings and not those of the last one.
    static void Launch(const fs::path& folder, const std::string& settings) {
        KeyValueStore::SetDataDirectory(folder);
        std::ofstream(folder / SdkSettings::kFileName) << settings;
        RelaunchSdks();
    }
    fs::path first, second;
};

}  // namespace

TEST_F(SdkLaunch, TheNextLaunchFindsEveryStandInFreshAndReadsItsOwnSettings) {
    Launch(first, R"({"abTestId": "T1", "socialInitFrames": 1})");
    // This reference is used again after the second launch, so the relaunch has to reset the
    // instance in place and not replace it.
    SocialSdk& social = SocialSdk::Instance();
    bool called = false;
    // No Tick follows in this launch, so the callback is still waiting when the next one begins.
    // The popup's callback below sets the same flag and is left waiting too.
    social.Init([&] { called = true; });
    GameAnalyticsSdk::Instance().Initialize();
    HapticsDevice::Instance().SetHapticsActive(false);
    ASSERT_NE(PublisherKit::Core(), nullptr);
    PublisherKit::Core()->SetLevelOverride(7);
    PublisherKit::Core()->ShowInformationPopup([&] { called = true; });
    EXPECT_EQ(SdkSettings::Process().abTestId, "T1");

    Launch(second, R"({"abTestId": "T2", "publisherKitPresent": true})");
    EXPECT_EQ(SdkSettings::Process().abTestId, "T2") << "the settings file of this launch";
    EXPECT_TRUE(SdkRecorder::Instance().Calls().empty()) << "the log holds this launch's calls only";
    EXPECT_TRUE(fs::exists(second / SdkRecorder::kFileName)) << "the log moved beside this launch's store";
    EXPECT_FALSE(social.IsInitPending());
    EXPECT_FALSE(GameAnalyticsSdk::Instance().IsInitialized());
    EXPECT_TRUE(HapticsDevice::Instance().HapticsActive());
    EXPECT_EQ(PublisherKit::Core()->LevelNumber(), 1);
    EXPECT_FALSE(PublisherKit::Core()->IsInformationPopupShown());

    // Tick and closing the popup are what would set off callbacks left over from the first launch,
    // so both are called before the flag is checked.
    social.Tick();
    PublisherKit::Core()->CloseInformationPopup();
    EXPECT_FALSE(called) << "callbacks given to the last launch never run in this one";
}

// The two folders hold opposite settings, so a null kit shows that the second file was read, and
// read at first use and not during the relaunch.
TEST_F(SdkLaunch, SettingsWrittenAfterTheRelaunchAndBeforeTheFirstCallAreRead) {
    Launch(first, R"({"publisherKitPresent": true})");
    KeyValueStore::SetDataDirectory(second);
    RelaunchSdks();
    std::ofstream(second / SdkSettings::kFileName) << R"({"publisherKitPresent": false})";
    EXPECT_EQ(PublisherKit::Core(), nullptr);
}
