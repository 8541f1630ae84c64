#pragma once
// Add(value), bound to any scene event, adds to the scene's CurrencyManager (found on start).

#include "engine/scene/Component.h"

namespace Brindle {

class CurrencyManager;

class AddCurrencyAction : public engine::Behaviour {
public:

    CurrencyManager* currencySystem = nullptr;

    // Does nothing until a currency manager has been found.
    void Add(int value);
    void OnStart() override;
};

}  // namespace Brindle
