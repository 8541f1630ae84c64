#pragma once
// Whether this install belongs to an A/B test variant, and remote settings read as numbers.
// The game-analytics SDK assigns the test and variant; the last assignment it gave is kept in the
// key-value store ("_TEST_ID", "_TEST_VARIANT", strings, empty when absent) so the answer holds
// on a launch without a connection. Nothing is cached: every read goes to the store.
//
// Declared SINGLE. Creating it creates (and so starts) the GameAnalyticsService if needed.

#include <string>

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class GameAnalyticsService;

class ABTestService : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.ABTestService";
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    static constexpr const char* AB_TEST_KEY = "_TEST_ID";
    static constexpr const char* AB_VARIANT_KEY = "_TEST_VARIANT";

    ABTestService();

    std::string ABTestID() const;
    std::string ABVariant() const;

    // While the SDK has its remote settings, first stores the SDK's current test id and variant
    // (an empty assignment included); then true exactly when both equal the stored pair
    // (case-sensitive). Before any assignment has been stored only ("", "") belongs.
    bool BelongsTo(const std::string& testId, const std::string& variant);
    // The remote setting `config` as a decimal number: optional surrounding white space, an
    // optional sign, digits with an optional '.' fraction and an optional exponent, finite and in
    // float's range. Otherwise (a missing setting included) `value` becomes 0 and the result is
    // false.
    bool TryGetFloatConfig(const std::string& config, float& value);

    GameAnalyticsService* gaService;

private:
    void SetABTestID(const std::string& id);
    void SetABVariant(const std::string& variant);
};

}  // namespace Brindle
