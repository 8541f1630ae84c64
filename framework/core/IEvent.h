#pragma once
// Shapes for events offered to code: IEvent<> for handlers without arguments, and IEvent<T>,
// also an IEvent<>, that takes handlers of one T as well. Handlers are keyed by their owner:
// Unsubscribe(owner) removes every handler that owner subscribed, of either kind.

#include <functional>

namespace Brindle {

template <class... T>
class IEvent;

template <>
class IEvent<> {
public:
    virtual ~IEvent() = default;
    virtual void Subscribe(const void* owner, std::function<void()> handler) = 0;
    virtual void Unsubscribe(const void* owner) = 0;
};

template <class T>
class IEvent<T> : public IEvent<> {
public:
    using IEvent<>::Subscribe;
    virtual void Subscribe(const void* owner, std::function<void(T)> handler) = 0;
};

}  // namespace Brindle
