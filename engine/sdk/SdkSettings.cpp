/*
 * Reads the SDK settings from a JSON file and keeps one copy for the process. Load gets the text
 * and Parse checks it key by key; a fault in either produces one diagnostic line and the defaults,
 * so a file applies as a whole or not at all. Process loads on first use and returns the kept copy
 * until ReloadProcess clears the flag, after which the next call reads the file again.
 */
#include "engine/sdk/SdkSettings.h"

#include "engine/content/JsonText.h"
#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside Parse only, to stop at the first fault with its JSON pointer.
struct SettingError {
    // Empty when the fault is the root value itself; the message then shows "/".
    std::string pointer;
    std::string what;
};

// Building it through json_pointer escapes the key, so "a/b" becomes "/a~1b" and still reads as
// one step.
std::string Pointer(std::string_view key) {
    return (json::json_pointer() / std::string(key)).to_string();
}

bool Bool(const json& value, std::string_view key) {
    if (!value.is_boolean()) {
        throw SettingError{Pointer(key),
                           std::string("expected true or false, found ") + value.type_name()};
    }
    return value.get<bool>();
}

std::string String(const json& value, std::string_view key) {
    if (!value.is_string()) {
        throw SettingError{Pointer(key),
                           std::string("expected a string, found ") + value.type_name()};
    }
    return value.get<std::string>();
}

}  // namespace

std::filesystem::path SdkSettings::DefaultPath() {
    const char* configured = std::getenv("PUFFGROVE_SDK_SETTINGS");
    // A variable that is set but empty counts as unset.
    if (configured && *configured) {
        return configured;
    }
    std::filesystem::path store = KeyValueStore::DefaultPath();
    if (store.empty()) {
        return {};
    }
    return store.parent_path() / kFileName;
}

SdkSettings SdkSettings::Load(const std::filesystem::path& file, std::ostream& diagnostics) {
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined counts as missing. A
    // missing file is a normal case and gives the defaults without a message.
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return {};
    }
    std::string text;
    try {
        text = ReadTextFile(file.string(), file.string(), kMaxFileBytes);
    } catch (const ContentError& error) {
        diagnostics << error.what() << "; using the default SDK settings\n";
        return {};
    }
    return Parse(text, file.string(), diagnostics);
}

SdkSettings SdkSettings::Load(const std::filesystem::path& file) {
    return Load(file, std::cerr);
}

SdkSettings SdkSettings::Parse(std::string_view text, std::string_view source,
                               std::ostream& diagnostics) {
    json root;
    try {
        root = ParseJsonText(text, std::string(source));
    } catch (const ContentError& error) {
        diagnostics << error.what() << "; using the default SDK settings\n";
        return {};
    }

    // Filled as keys are read, but given up on the first fault. With {"abTestId": "x",
    // "socialInitFrames": 0} the id is lost as well, because the catch returns a fresh object.
    SdkSettings settings;
    try {
        if (!root.is_object()) {
            throw SettingError{"", std::string("expected an object, found ") + root.type_name()};
        }
        // Optional, to tell an absent key from an explicit false: {} ends up ready,
        // {"remoteConfigsReady": false} does not.
        std::optional<bool> ready;
        for (const auto& [key, value] : root.items()) {
            if (key == "remoteConfigs") {
                if (!value.is_object()) {
                    throw SettingError{
                        Pointer(key),
                        std::string("expected an object of strings, found ") + value.type_name()};
                }
                for (const auto& [name, remote] : value.items()) {
                    if (remote.is_string()) {
                        settings.remoteConfigs[name] = remote.get<std::string>();
                    } else if (remote.is_number() || remote.is_boolean()) {
                        // Remote values are held as text, so 5 is stored as "5" and true as
                        // "true". Null, arrays and objects are refused below.
                        settings.remoteConfigs[name] = remote.dump();
                    } else {
                        // The two pointers join into a full path such as "/remoteConfigs/speed".
                        throw SettingError{
                            Pointer(key) + Pointer(name),
                            std::string("expected a string, found ") + remote.type_name()};
                    }
                }
            } else if (key == "remoteConfigsReady") {
                ready = Bool(value, key);
            } else if (key == "abTestId") {
                settings.abTestId = String(value, key);
            } else if (key == "abTestVariant") {
                settings.abTestVariant = String(value, key);
            } else if (key == "socialInitFails") {
                settings.socialInitFails = Bool(value, key);
            } else if (key == "socialInitFrames") {
                // The type is tested first, so 2.5 and 5.0 are both refused. The range is checked
                // as long long, before narrowing to int, so 3000000000 is rejected and not cut
                // down to some other number.
                if (!value.is_number_integer() || value.get<long long>() < 1 ||
                    value.get<long long>() > 1000000) {
                    std::string found = value.dump();
                    throw SettingError{
                        Pointer(key),
                        "expected a whole number of frames from 1 to 1000000, found " + found};
                }
                settings.socialInitFrames = value.get<int>();
            } else if (key == "publisherKitPresent") {
                settings.publisherKitPresent = Bool(value, key);
            } else {
                // An unknown key fails the whole file, so a misspelt name is reported and not
                // silently ignored. The list in the message is written by hand and has to follow
                // the branches above.
                throw SettingError{Pointer(key),
                                   "unknown setting (known: remoteConfigs, remoteConfigsReady, "
                                   "abTestId, abTestVariant, socialInitFails, socialInitFrames, "
                                   "publisherKitPresent)"};
            }
        }
        // A settings file stands for a reachable server: its settings arrive unless told not to.
        settings.remoteConfigsReady = ready.value_or(true);
    } catch (const SettingError& error) {
        diagnostics << source << ": " << (error.pointer.empty() ? "/" : error.pointer) << ": "
                    << error.what << "; using the default SDK settings\n";
        return {};
    }
    return settings;
}

namespace {
// Process returns a reference to this object, and a later load assigns into it, so a reference
// kept across a reload then shows the new values.
SdkSettings processSettings;
bool processLoaded = false;
}  // namespace

const SdkSettings& SdkSettings::Process() {
    if (!processLoaded) {
        processSettings = Load(DefaultPath());
        processLoaded = true;
    }
    return processSettings;
}

// Only clears the flag; the old values stay in place, and the file is not opened until the next
// Process call.
void SdkSettings::ReloadProcess() { processLoaded = false; }

}  // namespace engine
