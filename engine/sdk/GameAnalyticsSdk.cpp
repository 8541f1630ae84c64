/*
 * Turns each call into one entry in the recorder: call name, arguments as text, and a result. The
 * progression overloads meet in RecordProgression, which builds the argument list, and design
 * events join them in RecordEvent, which sets the result from initialised_. Lookups go through
 * RemoteReady instead and record the very value they return. Initialize therefore has to come
 * first for events to count and for scripted remote values to show.
 */
#include "engine/sdk/GameAnalyticsSdk.h"

#include <utility>

namespace engine {

namespace {

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::START: return "Start";
    case ProgressionStatus::COMPLETE: return "Complete";
    case ProgressionStatus::FAIL: return "Fail";
    }
    // Reached only by a value cast from outside the three enumerators.
    return "Undefined";
}

}  // namespace

// Both arguments are kept as references, so they must outlive this object; later changes to the
// settings are seen by the next lookup.
GameAnalyticsSdk::GameAnalyticsSdk(SdkRecorder& recorder, const SdkSettings& settings)
    : recorder_(recorder), settings_(settings) {}

GameAnalyticsSdk& GameAnalyticsSdk::Instance() {
    // Loads the settings on the first call after a relaunch; the stand-in reads them in place.
    const SdkSettings& settings = SdkSettings::Process();
    // Constructed once, so initialised_ carries over between callers until Relaunch clears it.
    static GameAnalyticsSdk sdk(SdkRecorder::Instance(), settings);
    return sdk;
}

void GameAnalyticsSdk::Initialize() {
    // Recorded before the flag is set, so the first call has an empty result and only a repeat
    // reads "already initialised".
    recorder_.Record(kSdkName, "Initialize", {}, initialised_ ? "already initialised" : "");
    initialised_ = true;
}

// The flag is read at the time of the call; a later Initialize does not relabel events already
// recorded.
void GameAnalyticsSdk::RecordEvent(const char* call, std::vector<std::string> args) {
    recorder_.Record(kSdkName, call, std::move(args), initialised_ ? "" : "not initialised");
}

void GameAnalyticsSdk::RecordProgression(ProgressionStatus status,
                                         std::vector<std::string_view> parts,
                                         std::optional<std::string> score) {
    // Unused trailing parts are left off, as the SDK joins only the parts given.
    while (!parts.empty() && parts.back().empty()) {
        // Only the tail is trimmed. "a", "", "c" keeps all three, so "c" stays in third place,
        // while "a", "", "" becomes just "a".
        parts.pop_back();
    }
    std::vector<std::string> args{StatusName(status)};
    for (std::string_view part : parts) {
        // The views point at the caller's text; this copies them into strings the argument list
        // owns.
        args.emplace_back(part);
    }
    // Tests whether a score was given, not its value, so a score of 0 is still recorded. COMPLETE
    // with "world1" and 120 gives "Complete", "world1", "score=120".
    if (score) {
        args.push_back("score=" + *score);
    }
    RecordEvent("NewProgressionEvent", std::move(args));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02,
                                           std::string_view progression03) {
    // No score at all, which leaves the score argument out rather than recording a zero.
    RecordProgression(status, {progression01, progression02, progression03}, std::nullopt);
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           int score) {
    RecordProgression(status, {progression01}, SdkRecorder::Argument(score));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, int score) {
    RecordProgression(status, {progression01, progression02}, SdkRecorder::Argument(score));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02,
                                           std::string_view progression03, int score) {
    RecordProgression(status, {progression01, progression02, progression03},
                      SdkRecorder::Argument(score));
}

// A double converts equally well to int and float, so passing 1.5 is ambiguous and does not
// compile; write 1.5f.
void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           float score) {
    RecordProgression(status, {progression01}, SdkRecorder::Argument(score));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, float score) {
    RecordProgression(status, {progression01, progression02}, SdkRecorder::Argument(score));
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02,
                                           std::string_view progression03, float score) {
    RecordProgression(status, {progression01, progression02, progression03},
                      SdkRecorder::Argument(score));
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName) {
    RecordEvent("NewDesignEvent", {std::string(eventName)});
}

// A value of 0 still adds a second argument, which keeps this apart from the overload without a
// value.
void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName, float eventValue) {
    RecordEvent("NewDesignEvent", {std::string(eventName), SdkRecorder::Argument(eventValue)});
}

// The query itself is recorded too, so polling it adds an entry each time. It gives false before
// Initialize whatever the settings say.
bool GameAnalyticsSdk::IsRemoteConfigsReady() {
    bool ready = RemoteReady();
    recorder_.Record(kSdkName, "IsRemoteConfigsReady", {}, SdkRecorder::Argument(ready));
    return ready;
}

std::string GameAnalyticsSdk::GetRemoteConfigsValueAsString(std::string_view key,
                                                            std::string_view defaultValue) {
    // Starts from the default and replaces it only when the remote side is ready and has the key.
    // Before Initialize, key "speed" with default "5" returns and records "5". A key that is
    // present with an empty value returns the empty text, not the default.
    std::string value(defaultValue);
    if (RemoteReady()) {
        auto found = settings_.remoteConfigs.find(key);
        if (found != settings_.remoteConfigs.end()) {
            value = found->second;
        }
    }
    recorder_.Record(kSdkName, "GetRemoteConfigsValueAsString",
                    {std::string(key), std::string(defaultValue)}, value);
    return value;
}

std::string GameAnalyticsSdk::GetABTestingId() {
    // An empty id can mean not ready or none set in the settings; the recorded entry looks the
    // same for both.
    std::string id = RemoteReady() ? settings_.abTestId : std::string();
    recorder_.Record(kSdkName, "GetABTestingId", {}, id);
    return id;
}

std::string GameAnalyticsSdk::GetABTestingVariantId() {
    // Follows the same readiness rule as the test id, so the two become available together.
    std::string variant = RemoteReady() ? settings_.abTestVariant : std::string();
    recorder_.Record(kSdkName, "GetABTestingVariantId", {}, variant);
    return variant;
}

}  // namespace engine
