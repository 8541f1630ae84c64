/*
 * Passes amounts to the currency manager, which ignores negative ones.
 */
#include "framework/services/AddCurrencyAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/CurrencyManager.h"

namespace Brindle {

void AddCurrencyAction::OnStart() { currencySystem = ServiceContainer::Instance().GetFromScene<CurrencyManager>(); }

void AddCurrencyAction::Add(int value) {
    // The manager can be destroyed after start, so this is checked on each call.
    if (currencySystem && !currencySystem->IsDestroyed()) currencySystem->Add(value);
}

}  // namespace Brindle
