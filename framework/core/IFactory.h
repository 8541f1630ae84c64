#pragma once
// Builds a T from a payload of type H.

namespace Brindle {

template <class T, class H>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T Build(H payload) = 0;
};

}  // namespace Brindle
