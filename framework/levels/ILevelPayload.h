#pragma once
// Typed data of a built level. Consumers ask an ILevel for it with dynamic_cast and ignore
// levels of another kind; payload classes return themselves.

namespace Brindle {

template <class T>
class ILevelPayload {
public:
    virtual ~ILevelPayload() = default;
    virtual T* Data() = 0;
};

}  // namespace Brindle
