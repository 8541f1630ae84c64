#pragma once
// A loader that returns its data at once.

namespace Brindle {

template <class T>
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual T Load() = 0;
};

}  // namespace Brindle
