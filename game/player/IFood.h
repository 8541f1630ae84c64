#pragma once
// Something the player can eat: it gives Value() units of gas and is told when it was eaten.

namespace Brindle::Puffgrove {

class IFood {
public:
    virtual ~IFood() = default;
    // Units of gas this food gives; may be negative.
    virtual int Value() const = 0;
    // Called by the eater once it has taken the gas.
    virtual void Eat() = 0;
};

}  // namespace Brindle::Puffgrove
