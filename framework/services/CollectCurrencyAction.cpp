/*
 * Adds to the section's coin count by reading it, summing in a wider type and writing the result
 * back.
 */
#include "framework/services/CollectCurrencyAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/CoinService.h"

#include <algorithm>
#include <limits>

namespace Brindle {

void CollectCurrencyAction::OnStart() {
    currencySystem = &ServiceContainer::Instance().GetSingleBySection<CoinService>();
}

void CollectCurrencyAction::Add(int value) {
    if (!currencySystem) return;
    // Saturates instead of overflowing, which would be undefined for an int.
    long long sum = static_cast<long long>(currencySystem->Coins()) + value;
    // At 2147483647 coins, adding 1 leaves the count unchanged; the lower bound matters because
    // negative values are accepted.
    sum = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    currencySystem->SetCoins(static_cast<int>(sum));
}

}  // namespace Brindle
