/*
 * Answers variant checks from the key-value store and parses remote settings strictly. BelongsTo
 * refreshes the stored pair when the SDK is ready, then compares against the store, so online and
 * offline launches share one path.
 */
#include "framework/services/ABTestService.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/GameAnalyticsService.h"

namespace Brindle {

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Trims the text, filters its characters, then lets strtof judge the grammar. out is written only
// on success.
bool ParseDecimal(std::string_view text, float& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // One sign at most.
    if (!text.empty() && text.front() == '+') {
        // The plus is removed here, so a second sign must be refused explicitly: "+-5" would
        // otherwise be left as "-5" and accepted.
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    // Only a decimal number: strtof would also take "inf", "nan" and hexadecimal.
    for (char c : text) {
        bool decimal = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!decimal) return false;
    }
    // strtof, not from_chars (which the WebAssembly toolchain's library lacks for floating point);
    // the process keeps the "C" locale, so the decimal point is '.'.
    const std::string copy(text);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an old ERANGE would reject a
    // good number.
    errno = 0;
    const float parsed = std::strtof(copy.c_str(), &end);
    // The character filter still lets through text such as "1-2" or "1e"; strtof stops after the
    // "1", so end falls short of the text's end. "1e99" is refused as out of range.
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(parsed)) return false;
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
    // Until the settings are ready the stored pair must stay untouched, as it is the only record
    // of the last assignment.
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
