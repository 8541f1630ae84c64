/*
 * Shows a currency total, at once on start and delayed with a bump on later changes.
 */
#include "framework/views/CurrencyDisplayView.h"

#include "engine/ui/Text.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/CurrencyManager.h"
#include "framework/views/NumberBump.h"

namespace Brindle {

void CurrencyDisplayView::UpdateText(int value) {
    // The text is set in the tween's start callback so that number and bump share one delay;
    // `value` is captured by copy because UpdateText has returned by then.
    BumpNumber(GetTransform(), amountPush, animationTime)
        .SetDelay(animationDelay)
        .OnStart([this, value] { SetText(std::to_string(value)); })
        .SetLink(*this);
}

void CurrencyDisplayView::SetText(const std::string& current) {
    if (textCurrency) textCurrency->SetText(current);
}

void CurrencyDisplayView::OnStart() {
    currencyManager = ServiceContainer::Instance().GetFromScene<CurrencyManager>();
    if (currencyManager) SetText(std::to_string(currencyManager->Current()));
}

}  // namespace Brindle
