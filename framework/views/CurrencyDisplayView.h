#pragma once
// Shows the stored soft currency: the scene's CurrencyManager's total on start, then whatever
// UpdateText is given (bound to CurrencyManager.onChangeCurrency). The new number appears
// together with its bump, animationDelay seconds after the change, so it lands when the coins
// flying to the counter arrive.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Brindle {

class CurrencyManager;

class CurrencyDisplayView : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* textCurrency = nullptr;
    float animationTime = 0;
    float amountPush = 0.5f;
    float animationDelay = 0.5f;
    // Found on start.
    CurrencyManager* currencyManager = nullptr;

    // Completes any bump under way (its number shows at once), then after animationDelay
    // seconds starts a new bump and shows `value`.
    void UpdateText(int value);
    void SetText(const std::string& current);

    void OnStart() override;
};

}  // namespace Brindle
