#pragma once
// Something that can be killed.

namespace Brindle {

class IMortal {
public:
    virtual ~IMortal() = default;
    virtual void Die() = 0;
};

}  // namespace Brindle
