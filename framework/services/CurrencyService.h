#pragma once
// The player's soft currency, stored under "_CURRENCY_" and read from the store on every access.

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class CurrencyService : public IService {
public:
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};
    static constexpr const char* Key = "_CURRENCY_";

    int Current() const;
    void SetCurrent(int value);
};

}  // namespace Brindle
