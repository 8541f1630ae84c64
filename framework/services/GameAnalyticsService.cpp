/*
 * Passes each call straight to the analytics SDK's shared instance and keeps no state here. Both
 * the constructor and Initialize() start the SDK, so events can be sent as soon as the object
 * exists. The level methods differ only in the status they send, and a score goes out only with a
 * completed level.
 */
#include "framework/services/GameAnalyticsService.h"

#include "engine/sdk/GameAnalyticsSdk.h"

namespace Brindle {

namespace {

engine::GameAnalyticsSdk& Sdk() { return engine::GameAnalyticsSdk::Instance(); }

}  // namespace

GameAnalyticsService::GameAnalyticsService() { Init(); }

void GameAnalyticsService::Init() { Sdk().Initialize(); }

engine::Routine GameAnalyticsService::Initialize() {
    Sdk().Initialize();
    // Waits a frame and nothing more; it does not wait for remote configs, which callers check
    // with RemoteConfigAreReady().
    co_await engine::NextFrame{};
}

const char* GameAnalyticsService::Version() { return PUFFGROVE_VERSION; }

std::string GameAnalyticsService::FormatLevel(int level) {
    // Through long long so that the lowest int has a magnitude too.
    long long magnitude = level < 0 ? -static_cast<long long>(level) : level;
    std::string digits = std::to_string(magnitude);
    // Pads the digits before the sign is added: -12 gives "12", then "00012", then "-00012".
    // 123456 already has six digits and stays as it is.
    if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    return level < 0 ? "-" + digits : digits;
}

void GameAnalyticsService::StartLevel(int level) {
    Sdk().NewProgressionEvent(engine::ProgressionStatus::START, Version(), FormatLevel(level));
}

void GameAnalyticsService::LevelCompleted(int level, int score) {
    Sdk().NewProgressionEvent(engine::ProgressionStatus::COMPLETE, Version(), FormatLevel(level), score);
}

void GameAnalyticsService::LevelFail(int level) {
    Sdk().NewProgressionEvent(engine::ProgressionStatus::FAIL, Version(), FormatLevel(level));
}

void GameAnalyticsService::SendCustom(const std::string& eventName, int eventValue) {
    // A float holds whole numbers exactly only up to 16777216, so larger values may arrive
    // rounded.
    Sdk().NewDesignEvent(eventName, static_cast<float>(eventValue));
}

bool GameAnalyticsService::RemoteConfigAreReady() const { return Sdk().IsRemoteConfigsReady(); }

std::string GameAnalyticsService::GetRemoteConfig(const std::string& key) const {
    return Sdk().GetRemoteConfigsValueAsString(key);
}

std::string GameAnalyticsService::GetABTestID() const { return Sdk().GetABTestingId(); }

std::string GameAnalyticsService::GetABVariant() const { return Sdk().GetABTestingVariantId(); }

}  // namespace Brindle
