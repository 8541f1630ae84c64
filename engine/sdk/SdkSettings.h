#pragma once
// What the outside services would tell this install: remote settings, the A/B assignment, and how
// the social SDK's start-up goes. Read from a JSON file so tests and testers can script them:
//
//   { "remoteConfigs": {"speed": "1.5"}, "remoteConfigsReady": true,
//     "abTestId": "T1", "abTestVariant": "B",
//     "socialInitFails": false, "socialInitFrames": 2, "publisherKitPresent": true }
//
// Every key is optional. Without a file the install is offline: no remote settings, never ready.
// With one, remote settings are ready unless "remoteConfigsReady" says otherwise. Remote values
// are strings on the wire; numbers and bools in the file are taken as their JSON text.
//
// A file that does not parse, or holds an unknown key or a value of the wrong type, is rejected
// as a whole: one line naming the file and the position (`file:line:col` for syntax,
// `file: /json/pointer` for content) goes to diagnostics, and every setting keeps its default.

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct SdkSettings {
    static constexpr const char* kFileName = "sdk-settings.json";
    // A longer file (or a device that never ends) is refused rather than read.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    std::map<std::string, std::string, std::less<>> remoteConfigs;
    bool remoteConfigsReady = false;
    std::string abTestId;
    std::string abTestVariant;
    bool socialInitFails = false;
    // The social SDK's Init completes during the Nth Tick after it (N >= 1).
    int socialInitFrames = 2;
    // Whether the publisher kit's core object exists in this build.
    bool publisherKitPresent = true;

    // $PUFFGROVE_SDK_SETTINGS, else sdk-settings.json beside the key-value store's file.
    static std::filesystem::path DefaultPath();
    // A missing file gives the defaults without complaint.
    static SdkSettings Load(const std::filesystem::path& file, std::ostream& diagnostics);
    static SdkSettings Load(const std::filesystem::path& file);
    // `source` names the text in messages.
    static SdkSettings Parse(std::string_view text, std::string_view source,
                             std::ostream& diagnostics);
    // Loaded from DefaultPath() on first use, and on the first use after ReloadProcess (into the
    // same object: a reference taken earlier sees the new settings).
    static const SdkSettings& Process();
    static void ReloadProcess();
};

}  // namespace engine
