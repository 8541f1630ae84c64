#pragma once
// Stand-in for the game-analytics SDK: progression and design events, remote settings and the
// A/B assignment. It sends nothing anywhere; every call is recorded (sdk "GameAnalytics") and the
// remote side is scripted by SdkSettings.
//
// Recorded arguments:
// - NewProgressionEvent: status ("Start", "Complete", "Fail"), the progression parts given up to
//   the last non-empty one, then "score=<n>" when a score is given (ints as digits, floats with a
//   decimal point: "score=120", "score=1.5").
// - NewDesignEvent: the event name, then the value when given ("0.0").
// - Lookups record their key and default, with what they returned as the result.
// Events sent before Initialize() are recorded with the result "not initialised" and otherwise
// ignored, as the real SDK does.
//
// Remote settings and the A/B ids are available once the SDK is initialised and the settings say
// the remote configs are ready; before that the ids are empty and lookups give their default.

#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/SdkSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { START, COMPLETE, FAIL };

class GameAnalyticsSdk {
public:
    static constexpr const char* kSdkName = "GameAnalytics";

    GameAnalyticsSdk(SdkRecorder& recorder, const SdkSettings& settings);
    // On SdkRecorder::Instance() and SdkSettings::Process().
    static GameAnalyticsSdk& Instance();
    // Back to a fresh launch: not initialised.
    void Relaunch() { initialised_ = false; }

    // Calling it again is harmless.
    void Initialize();
    bool IsInitialized() const { return initialised_; }

    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {},
                             std::string_view progression03 = {});
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01, int score);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02, int score);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02, std::string_view progression03,
                             int score);
    // A float score keeps its fraction; without these overloads it would convert to int.
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01, float score);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02, float score);
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02, std::string_view progression03,
                             float score);

    void NewDesignEvent(std::string_view eventName);
    void NewDesignEvent(std::string_view eventName, float eventValue);

    bool IsRemoteConfigsReady();
    std::string GetRemoteConfigsValueAsString(std::string_view key,
                                              std::string_view defaultValue = {});
    std::string GetABTestingId();
    std::string GetABTestingVariantId();

private:
    void RecordEvent(const char* call, std::vector<std::string> args);
    void RecordProgression(ProgressionStatus status, std::vector<std::string_view> parts,
                           std::optional<std::string> score);
    bool RemoteReady() const { return initialised_ && settings_.remoteConfigsReady; }

    SdkRecorder& recorder_;
    const SdkSettings& settings_;
    bool initialised_ = false;
};

}  // namespace engine
