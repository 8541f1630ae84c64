#pragma once
// Coins collected in the current scene; fetched with GetSingleBySection, so the count starts at
// 0 after every scene unload. Never stored.

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class CoinService : public IService {
public:
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SECTION};

    int Coins() const { return coins_; }
    void SetCoins(int value) { coins_ = value; }

private:
    int coins_ = 0;
};

}  // namespace Brindle
