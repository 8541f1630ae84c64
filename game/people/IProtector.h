#pragma once
// Something that can be made immune to the smell for good, without announcing it (a guard that
// caught the player protects itself).

namespace Brindle::Puffgrove {

class IProtector {
public:
    virtual ~IProtector() = default;
    virtual void Protect() = 0;
};

}  // namespace Brindle::Puffgrove
