/*
 * Turns SDK calls into recorder entries and simulates a start-up that finishes some ticks later.
 * Init sets the countdown framesToInit_, where zero means nothing is pending, and Tick lowers it
 * and runs the queued callbacks. The outcome stays in initialised_, which the remaining calls read
 * to choose what they record.
 */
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
            // Invalid UTF-8 is replaced, since dump would otherwise throw; a quote inside the text
            // comes out escaped.
            return nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    };
    return std::visit(Format{}, value);
}

}  // namespace

SocialSdk::SocialSdk(SdkRecorder& recorder, const SdkSettings& settings)
    : recorder_(recorder), settings_(settings) {}

SocialSdk& SocialSdk::Instance() {
    // Loads the settings on the first call after a relaunch; the stand-in reads them in place.
    const SdkSettings& settings = SdkSettings::Process();
    static SocialSdk sdk(SdkRecorder::Instance(), settings);
    return sdk;
}

void SocialSdk::Relaunch() {
    initialised_ = false;
    framesToInit_ = 0;
    pending_.clear();
}

void SocialSdk::Init(InitCallback onInitComplete) {
    // Worked out before the countdown changes, so it describes the state this call found.
    const char* result = framesToInit_ > 0 ? "pending" : (initialised_ ? "already initialised" : "");
    recorder_.Record(kSdkName, "Init", {}, result);
    if (onInitComplete) {
        pending_.push_back(std::move(onInitComplete));
    }
    if (framesToInit_ == 0) {
        // With 2 frames, the first Tick leaves 1 and the second completes. The minimum of 1
        // matters because a zero countdown would leave the callbacks waiting.
        framesToInit_ = initialised_ ? 1 : std::max(1, settings_.socialInitFrames);
    }
}

void SocialSdk::Tick() {
    if (framesToInit_ == 0 || --framesToInit_ > 0) {
        return;
    }
    // Once initialised, a later completion cannot fail, even with socialInitFails set.
    initialised_ = initialised_ || !settings_.socialInitFails;
    recorder_.Record(kSdkName, "OnInitComplete", {}, initialised_ ? "initialised" : "failed");
    // Moved out first: a callback that calls Init again queues for the next completion.
    std::vector<InitCallback> callbacks = std::move(pending_);
    pending_.clear();
    // The countdown is already zero here, so Init from a callback starts a new one.
    for (InitCallback& callback : callbacks) {
        callback();
    }
}

bool SocialSdk::IsInitialized() {
    recorder_.Record(kSdkName, "IsInitialized", {}, SdkRecorder::Argument(initialised_));
    return initialised_;
}

void SocialSdk::ActivateApp() {
    recorder_.Record(kSdkName, "ActivateApp", {}, initialised_ ? "" : "not initialised");
}

void SocialSdk::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                            const AppEventParameters& parameters) {
    // Event "win" without a sum and with level = 3 gives win, none, level=3.
    std::vector<std::string> args{std::string(logEvent),
                                  valueToSum ? SdkRecorder::Argument(*valueToSum) : "none"};
    for (const auto& [key, value] : parameters) {
        args.push_back(key + "=" + ParameterText(value));
    }
    recorder_.Record(kSdkName, "LogAppEvent", std::move(args), initialised_ ? "" : "not initialised");
}

}  // namespace engine
