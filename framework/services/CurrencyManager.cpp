/*
 * Adds to the stored currency and tells listeners the new total.
 */
#include "framework/services/CurrencyManager.h"

#include <limits>

#include "framework/core/ServiceContainer.h"
#include "framework/services/CurrencyService.h"

namespace Brindle {

void CurrencyManager::OnCreate() { currencyService = &ServiceContainer::Instance().GetSingle<CurrencyService>(); }

int CurrencyManager::Current() const { return currencyService ? currencyService->Current() : 0; }

void CurrencyManager::Add(int value) {
    if (value < 0 || !currencyService) return;
    long long total = static_cast<long long>(currencyService->Current()) + value;
    // Only the upper bound needs a check, since value is not negative here.
    if (total > std::numeric_limits<int>::max()) total = std::numeric_limits<int>::max();
    currencyService->SetCurrent(static_cast<int>(total));
    // Raised after the write, so a listener that calls Current sees the same total.
    onChangeCurrency.Invoke(currencyService->Current());
}

}  // namespace Brindle
