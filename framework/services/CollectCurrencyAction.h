#pragma once
// Add(value), bound to any scene event, adds to this scene's coin count, whatever the sign,
// without raising anything.

#include "engine/scene/Component.h"

namespace Brindle {

class CoinService;

class CollectCurrencyAction : public engine::Behaviour {
public:

    // This scene's section service, fetched on start.
    CoinService* currencySystem = nullptr;

    // Does nothing before start.
    void Add(int value);
    void OnStart() override;
};

}  // namespace Brindle
