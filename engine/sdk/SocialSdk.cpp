#include "engine/sdk/SocialSdk.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

std::string ParameterText(const AppEventValue& value) {
    struct Format {
        std::string operator()(bool v) const { return SdkRecorder::Argument(v); }
        std::string operator()(int v) const { return SdkRecorder::Argument(v); }
        std::string operator()(float v) const { return SdkRecorder::Argument(v); }
        std::string operator()(double v) const { return SdkRecorder::Argument(v); }
        std::string operator()(const std::string& v) const {
            return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    };
    return std::visit(Format{}, value);
}

}  // namespace

SocialSdk::SocialSdk(SdkRecorder& recorder_, const SdkSettings& settings_)
    : recorder(recorder_), settings(settings_) {}

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk(SdkRecorder::Instance(), SdkSettings::Process());
    return sdk;
}

void SocialSdk::Init(InitCallback onInitComplete) {
    const char* result = framesToInit > 0 ? "pending" : (initialised ? "already initialised" : "");
    recorder.Record(kSdkName, "Init", {}, result);
    if (onInitComplete) {
        pending.push_back(std::move(onInitComplete));
    }
    if (framesToInit == 0) {
        framesToInit = initialised ? 1 : std::max(1, settings.socialInitFrames);
    }
}

void SocialSdk::Tick() {
    if (framesToInit == 0 || --framesToInit > 0) {
        return;
    }
    initialised = initialised || !settings.socialInitFails;
    recorder.Record(kSdkName, "OnInitComplete", {}, initialised ? "initialised" : "failed");
    // Moved out first: a callback that calls Init again queues for the next completion.
    std::vector<InitCallback> callbacks = std::move(pending);
    pending.clear();
    for (InitCallback& callback : callbacks) {
        callback();
    }
}

bool SocialSdk::IsInitialized() {
    recorder.Record(kSdkName, "IsInitialized", {}, SdkRecorder::Argument(initialised));
    return initialised;
}

void SocialSdk::ActivateApp() {
    recorder.Record(kSdkName, "ActivateApp", {}, initialised ? "" : "not initialised");
}

void SocialSdk::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                            const AppEventParameters& parameters) {
    std::vector<std::string> args{std::string(logEvent),
                                  valueToSum ? SdkRecorder::Argument(*valueToSum) : "none"};
    for (const auto& [key, value] : parameters) {
        args.push_back(key + "=" + ParameterText(value));
    }
    recorder.Record(kSdkName, "LogAppEvent", std::move(args), initialised ? "" : "not initialised");
}

}  // namespace engine
