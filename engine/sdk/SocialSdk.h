#pragma once
// Stand-in for the social-network SDK: asynchronous initialisation, app activation and app events
// with parameters. Every call is recorded (sdk "Social"); nothing is sent or printed.
//
// Init(callback) starts the SDK; it completes during the Nth call of Tick() after it, N being
// SdkSettings::socialInitFrames, and fails instead when SdkSettings::socialInitFails is set. On
// completion IsInitialized() takes its new value, an "OnInitComplete" call is recorded with the
// result "initialised" or "failed", and then every callback passed to Init since the last
// completion runs once, in the order given. A callback may call back into the SDK (even Init).
// Init on an SDK that is already initialised completes on the next Tick(); Init while one is
// pending joins it.
//
// Recorded arguments: LogAppEvent records the event name, the value to sum ("none" when absent),
// then one "key=value" per parameter in the caller's order (ints as digits, floats with a decimal
// point, bools as true/false, text in double quotes). ActivateApp and LogAppEvent made before the
// SDK is initialised are recorded with the result "not initialised" and otherwise ignored.
//
// Tick() is meant to be called once per frame by the runtime; it is not recorded.

#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/SdkSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AppEventValue = std::variant<bool, int, float, double, std::string>;
using AppEventParameters = std::vector<std::pair<std::string, AppEventValue>>;

class SocialSdk {
public:
    static constexpr const char* kSdkName = "Social";
    using InitCallback = std::function<void()>;

    SocialSdk(SdkRecorder& recorder, const SdkSettings& settings);
    // On SdkRecorder::Instance() and SdkSettings::Process().
    static SocialSdk& Instance();
    // Back to a fresh launch: not initialised, nothing pending (pending callbacks are dropped).
    void Relaunch();

    void Init(InitCallback onInitComplete = {});
    bool IsInitialized();
    void ActivateApp();
    void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum = std::nullopt,
                     const AppEventParameters& parameters = {});

    void Tick();
    bool IsInitPending() const { return framesToInit_ > 0; }

private:
    SdkRecorder& recorder_;
    const SdkSettings& settings_;
    bool initialised_ = false;
    int framesToInit_ = 0;
    std::vector<InitCallback> pending_;
};

}  // namespace engine
