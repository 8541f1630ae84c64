#pragma once
// The front for the stored soft currency.

#include "engine/scene/Component.h"
#include "framework/core/IntEvent.h"

namespace Brindle {

class CurrencyService;

class CurrencyManager : public engine::Behaviour {
public:

    // Raised with the stored total, read back, after every accepted Add.
    IntEvent onChangeCurrency;
    CurrencyService* currencyService = nullptr;

    int Current() const;
    // A negative value is ignored; otherwise the stored total grows by it (saturating).
    void Add(int value);

    void OnCreate() override;
};

}  // namespace Brindle
