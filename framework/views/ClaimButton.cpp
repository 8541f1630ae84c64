#include "framework/views/ClaimButton.h"

#include <limits>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneLoader.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/CoinService.h"
#include "framework/services/CurrencyManager.h"
#include "framework/services/ScoreManager.h"

namespace Brindle {

void ClaimButton::OnCreate() {
    button = GetComponent<engine::Button>();
    auto& services = ServiceContainer::Instance();
    coinService = &services.GetSingleBySection<CoinService>();
    scoreManager = services.GetFromScene<ScoreManager>();
    if (button) button->onClick.AddListener(this, &ClaimButton::ClickAction);
}

void ClaimButton::OnEnable() {
    if (amount) amount->SetText(std::to_string(Value()));
}

void ClaimButton::OnDestroy() {
    if (button && !button->IsDestroyed()) button->onClick.RemoveListener(this, &ClaimButton::ClickAction);
}

int ClaimButton::Value() const {
    long long coins = coinService ? coinService->Coins() : 0;
    long long multiplier = scoreManager ? scoreManager->Multipler() : 1;
    long long value = coins * multiplier;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void ClaimButton::ClickAction() {
    engine::Tween::DelayedCall(delayToReleload, [this] { Claim(); });
    onClaim.Invoke();
}

void ClaimButton::Claim() {
    auto& services = ServiceContainer::Instance();
    if (CurrencyManager* currency = services.GetFromScene<CurrencyManager>()) currency->Add(Value());
    engine::Tween::DelayedCall(kReloadDelay, [] {
        if (SceneLoader* loader = ServiceContainer::Instance().GetFromScene<SceneLoader>()) loader->Reload();
    });
}

}  // namespace Brindle
