/*
 * Checks how SDK settings are read from JSON: Parse turns text into settings, Load does so for a
 * file, and DefaultPath and Process find and read the one the process uses. Reading is all or
 * nothing. Valid text fills the settings, while a rejected one gives plain defaults plus one log
 * line that names the place of the error. A missing file also gives the defaults, but silently.
 */
#include "engine/sdk/SdkSettings.h"

#include "engine/sdk/SdkLaunch.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using engine::SdkSettings;

namespace {

int CountLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// These are the values of a run without a settings file and also what a rejected file must give,
// so a valid setting that stood before the error shows up here if it leaked through.
void ExpectDefaults(const SdkSettings& s) {
    EXPECT_TRUE(s.remoteConfigs.empty());
    EXPECT_FALSE(s.remoteConfigsReady);
    EXPECT_EQ(s.abTestId, "");
    EXPECT_EQ(s.abTestVariant, "");
    EXPECT_FALSE(s.socialInitFails);
    EXPECT_EQ(s.socialInitFrames, 2);
    EXPECT_TRUE(s.publisherKitPresent);
}

}  // namespace

TEST(SdkSettingsTest, AFullFileIsRead) {
    std::ostringstream log;
    SdkSettings s = SdkSettings::Parse(R"({
        "remoteConfigs": {"speed": "1.5", "count": 3, "on": true, "": "empty key"},
        "abTestId": "T1", "abTestVariant": "B",
        "socialInitFails": true, "socialInitFrames": 5, "publisherKitPresent": false })",
                                       "settings.json", log);
    EXPECT_EQ(log.str(), "");
    // Remote values are kept as text, so the number 3 reads back as "3" and true as "true".
    EXPECT_EQ(s.remoteConfigs.at("speed"), "1.5");
    EXPECT_EQ(s.remoteConfigs.at("count"), "3");
    EXPECT_EQ(s.remoteConfigs.at("on"), "true");
    EXPECT_EQ(s.remoteConfigs.at(""), "empty key");
    // The text does not mention this setting; having a file is enough to make it true.
    EXPECT_TRUE(s.remoteConfigsReady);
    EXPECT_EQ(s.abTestId, "T1");
    EXPECT_EQ(s.abTestVariant, "B");
    EXPECT_TRUE(s.socialInitFails);
    EXPECT_EQ(s.socialInitFrames, 5);
    EXPECT_FALSE(s.publisherKitPresent);
}

TEST(SdkSettingsTest, NoFileMeansOfflineAndAFileMeansReadyUnlessItSaysOtherwise) {
    std::ostringstream log;
    SdkSettings missing = SdkSettings::Load("/nonexistent/sdk-settings.json", log);
    ExpectDefaults(missing);
    EXPECT_EQ(log.str(), "");

    EXPECT_TRUE(SdkSettings::Parse("{}", "s.json", log).remoteConfigsReady);
    SdkSettings offline = SdkSettings::Parse(
        R"({"remoteConfigs": {"speed": "2"}, "remoteConfigsReady": false})", "s.json", log);
    // Being offline does not discard the values that the file lists.
    EXPECT_FALSE(offline.remoteConfigsReady);
    EXPECT_EQ(offline.remoteConfigs.at("speed"), "2");
    EXPECT_EQ(log.str(), "");
}

TEST(SdkSettingsTest, ASyntaxErrorIsReportedAtItsLineAndColumn) {
    // The position is the first character that cannot continue the text.
    struct Case {
        const char* text;
        const char* position;
    };
    // For the trailing text, column 22 is the 'a': "tr" could still begin true, so columns 20 and
    // 21 pass. The overflowing number is reported where it starts, at column 29. In the last case
    // the object is level 1 and the first bracket stands at column 22, so the 127th, at column
    // 148, reaches level 128 and the next, at 149, is one too many.
    constexpr Case kCases[] = {
        {"{\n  \"abTestId\": \"T1\",\n  \"abTestVariant\": }\n", "s.json:3:20:"},
        {"{\"abTestId\": \"T1\",}", "s.json:1:19:"},
        {"", "s.json:1:1:"},
        {"{\n\n   nope", "s.json:3:5:"},  // "no" read, and 'o' is where it stops being null
        {"{\"abTestId\": \"T1\"} trailing", "s.json:1:22:"},
        {"{\"remoteConfigs\": {\"speed\": 1e400}}", "s.json:1:29: not valid JSON: number overflow"},
        {"{\"socialInitFrames\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
         "s.json:1:149: nested deeper than 128"},
    };
    for (const Case& c : kCases) {
        std::ostringstream log;
        SdkSettings s = SdkSettings::Parse(c.text, "s.json", log);
        ExpectDefaults(s);
        EXPECT_EQ(CountLines(log.str()), 1) << c.text << "\n" << log.str();
        EXPECT_TRUE(log.str().starts_with(c.position)) << c.text << "\n" << log.str();
        EXPECT_EQ(log.str().find("json.exception"), std::string::npos) << log.str();
    }
}

TEST(SdkSettingsTest, AFileThatIsNoTextFileGivesTheDefaultsWithOneLine) {
    const fs::path folder = fs::temp_directory_path() / ("sdk-settings-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sdk-settings.json");
    // A folder and an endless device. Reading /dev/zero to its end would never return, so Load has
    // to turn it down instead of reading on.
    for (const fs::path& file : {folder / "sdk-settings.json", fs::path("/dev/zero")}) {
        std::ostringstream log;
        ExpectDefaults(SdkSettings::Load(file, log));
        EXPECT_EQ(CountLines(log.str()), 1) << log.str();
        EXPECT_TRUE(log.str().starts_with(file.string() + ": cannot open the file")) << log.str();
    }
    fs::remove_all(folder);
}

TEST(SdkSettingsTest, ContentOfTheWrongShapeIsReportedByItsPathAndNothingIsTaken) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths are JSON Pointers, where a slash inside a key is written ~1, so "a/b" becomes a~1b.
    // Zero frames is a whole number but is still refused. A misspelt key is an error, not
    // something to skip.
    constexpr Case kCases[] = {
        {R"({"abTestId": "T1", "abTestVariant": 2})",
         "s.json: /abTestVariant: expected a string, found number"},
        {R"({"socialInitFails": "yes"})",
         "s.json: /socialInitFails: expected true or false, found string"},
        {R"({"socialInitFrames": 0})", "s.json: /socialInitFrames: expected a whole number"},
        {R"({"socialInitFrames": 1.5})", "s.json: /socialInitFrames: expected a whole number"},
        {R"({"remoteConfigs": ["speed"]})", "s.json: /remoteConfigs: expected an object"},
        {R"({"remoteConfigs": {"a/b": {"nested": 1}}})",
         "s.json: /remoteConfigs/a~1b: expected a string"},
        {R"({"abTestVarient": "B"})", "s.json: /abTestVarient: unknown setting"},
        {R"(["abTestId"])", "s.json: /: expected an object, found array"},
    };
    for (const Case& c : kCases) {
        std::ostringstream log;
        SdkSettings s = SdkSettings::Parse(c.text, "s.json", log);
        ExpectDefaults(s);
        EXPECT_EQ(CountLines(log.str()), 1) << c.text << "\n" << log.str();
        EXPECT_TRUE(log.str().starts_with(c.message)) << c.text << "\n" << log.str();
    }
}

TEST(SdkSettingsTest, TheFileIsFoundFromTheEnvironmentOrBesideTheStore) {
    std::string pattern = (fs::temp_directory_path() / "puffgrove-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;

    // An inherited variable would win over the folder set below.
    unsetenv("PUFFGROVE_SDK_SETTINGS");
    engine::KeyValueStore::SetDataDirectory(folder);
    engine::RelaunchSdks();
    EXPECT_EQ(SdkSettings::DefaultPath(), folder / "sdk-settings.json");
    setenv("PUFFGROVE_SDK_SETTINGS", (folder / "elsewhere.json").c_str(), 1);
    EXPECT_EQ(SdkSettings::DefaultPath(), folder / "elsewhere.json");

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Process reads it.
    std::ofstream(folder / "elsewhere.json") << R"({"abTestId": "T9"})";
    EXPECT_EQ(SdkSettings::Process().abTestId, "T9");

    std::ofstream(folder / "broken.json") << "{\n  \"abTestId\": T9\n}";
    std::ostringstream log;
    ExpectDefaults(SdkSettings::Load(folder / "broken.json", log));
    // Two spaces, the quoted key up to column 12, the colon and a space put the bare T at column
    // 15.
    EXPECT_TRUE(log.str().starts_with((folder / "broken.json").string() + ":2:15:")) << log.str();
    fs::remove_all(folder);
}
