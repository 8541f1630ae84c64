#pragma once
// Something the fart cloud acts on when one of its particles hits it. Called once per hit, so
// many times for one object during and after a single fart: implementations decide what a
// repeated call means.

namespace Brindle::Puffgrove {

class IInfectable {
public:
    virtual ~IInfectable() = default;
    virtual void Infect() = 0;
};

}  // namespace Brindle::Puffgrove
