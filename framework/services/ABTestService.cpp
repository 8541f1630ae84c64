#include "framework/services/ABTestService.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/GameAnalyticsService.h"

namespace Brindle {

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool ParseDecimal(std::string_view text, float& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    // Only a decimal number: from_chars would also take "inf" and "nan".
    for (char c : text) {
        bool decimal = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!decimal) return false;
    }
    float parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    out = parsed;
    return true;
}

}  // namespace

ABTestService::ABTestService() : gaService(&ServiceContainer::Instance().GetSingle<GameAnalyticsService>()) {}

std::string ABTestService::ABTestID() const { return Store().GetString(AB_TEST_KEY); }

std::string ABTestService::ABVariant() const { return Store().GetString(AB_VARIANT_KEY); }

void ABTestService::SetABTestID(const std::string& id) { Store().SetString(AB_TEST_KEY, id); }

void ABTestService::SetABVariant(const std::string& variant) { Store().SetString(AB_VARIANT_KEY, variant); }

bool ABTestService::BelongsTo(const std::string& testId, const std::string& variant) {
    if (gaService->RemoteConfigAreReady()) {
        SetABTestID(gaService->GetABTestID());
        SetABVariant(gaService->GetABVariant());
    }
    return testId == ABTestID() && variant == ABVariant();
}

bool ABTestService::TryGetFloatConfig(const std::string& config, float& value) {
    if (ParseDecimal(gaService->GetRemoteConfig(config), value)) return true;
    value = 0;
    return false;
}

}  // namespace Brindle
