#include "engine/sdk/SdkSettings.h"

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
struct ContentError {
    std::string pointer;
    std::string what;
};

std::string Pointer(std::string_view key) {
    return (json::json_pointer() / std::string(key)).to_string();
}

bool Bool(const json& value, std::string_view key) {
    if (!value.is_boolean()) {
        throw ContentError{Pointer(key),
                           std::string("expected true or false, found ") + value.type_name()};
    }
    return value.get<bool>();
}

std::string String(const json& value, std::string_view key) {
    if (!value.is_string()) {
        throw ContentError{Pointer(key),
                           std::string("expected a string, found ") + value.type_name()};
    }
    return value.get<std::string>();
}

std::string SyntaxPosition(std::string_view text, std::size_t byte) {
    // nlohmann counts bytes read; the offending byte is the last one read.
    std::size_t index = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return std::to_string(line) + ":" + std::to_string(index - lineStart + 1);
}

std::string SyntaxMessage(const json::parse_error& error) {
    // Drop nlohmann's own prefix and position: ours is in file:line:col form.
    std::string what = error.what();
    std::size_t start = what.find("parse error");
    std::size_t colon = start == std::string::npos ? start : what.find(": ", start);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::filesystem::path SdkSettings::DefaultPath() {
    const char* configured = std::getenv("PUFFGROVE_SDK_SETTINGS");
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
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        diagnostics << file.string() << ": cannot be read; using the default SDK settings\n";
        return {};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, file.string(), diagnostics);
}

SdkSettings SdkSettings::Load(const std::filesystem::path& file) {
    return Load(file, std::cerr);
}

SdkSettings SdkSettings::Parse(std::string_view text, std::string_view source,
                               std::ostream& diagnostics) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        diagnostics << source << ":" << SyntaxPosition(text, error.byte) << ": "
                    << SyntaxMessage(error) << "; using the default SDK settings\n";
        return {};
    }

    SdkSettings settings;
    try {
        if (!root.is_object()) {
            throw ContentError{"", std::string("expected an object, found ") + root.type_name()};
        }
        std::optional<bool> ready;
        for (const auto& [key, value] : root.items()) {
            if (key == "remoteConfigs") {
                if (!value.is_object()) {
                    throw ContentError{
                        Pointer(key),
                        std::string("expected an object of strings, found ") + value.type_name()};
                }
                for (const auto& [name, remote] : value.items()) {
                    if (remote.is_string()) {
                        settings.remoteConfigs[name] = remote.get<std::string>();
                    } else if (remote.is_number() || remote.is_boolean()) {
                        settings.remoteConfigs[name] = remote.dump();
                    } else {
                        throw ContentError{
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
                if (!value.is_number_integer() || value.get<long long>() < 1 ||
                    value.get<long long>() > 1000000) {
                    std::string found = value.dump();
                    throw ContentError{
                        Pointer(key),
                        "expected a whole number of frames from 1 to 1000000, found " + found};
                }
                settings.socialInitFrames = value.get<int>();
            } else if (key == "publisherKitPresent") {
                settings.publisherKitPresent = Bool(value, key);
            } else {
                throw ContentError{Pointer(key),
                                   "unknown setting (known: remoteConfigs, remoteConfigsReady, "
                                   "abTestId, abTestVariant, socialInitFails, socialInitFrames, "
                                   "publisherKitPresent)"};
            }
        }
        // A settings file stands for a reachable server: its settings arrive unless told not to.
        settings.remoteConfigsReady = ready.value_or(true);
    } catch (const ContentError& error) {
        diagnostics << source << ": " << (error.pointer.empty() ? "/" : error.pointer) << ": "
                    << error.what << "; using the default SDK settings\n";
        return {};
    }
    return settings;
}

const SdkSettings& SdkSettings::Process() {
    static const SdkSettings settings = Load(DefaultPath());
    return settings;
}

}  // namespace engine
