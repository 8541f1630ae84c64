#pragma once
// A class-wide event (a static member of the announcing class), like a multicast delegate:
// handlers are keyed by (owner, member function), removing an absent handler is harmless, and a
// raise calls the handlers present when it began, in the order added. Handlers of an owner that
// is destroyed are dropped by the engine, even in the middle of a raise.

#include <functional>
#include <type_traits>

#include "engine/events/EventHub.h"
#include "engine/events/HandlerList.h"

namespace engine {

template <class... Args>
class Event : public EventBase {
public:
    template <class T>
    void Add(T* owner, void (T::*fn)(Args...)) {
        const void* key = OwnerKey(owner);
        handlers_.Add(key, MemberKey::Of(fn), true, [owner, fn](Args... a) { (owner->*fn)(a...); });
        LinkOwner(key);
    }
    template <class T>
    void Remove(T* owner, void (T::*fn)(Args...)) {
        const void* key = OwnerKey(owner);
        MemberKey k = MemberKey::Of(fn);
        handlers_.RemoveLast([&](const auto& e) { return e.keyed && e.owner == key && e.key == k; });
        if (!handlers_.OwnerStillListed(key)) UnlinkOwner(key);
    }
    // A handler that is not a member function, keyed by its owner alone.
    void Add(const void* owner, std::function<void(Args...)> fn) {
        handlers_.Add(owner, {}, false, std::move(fn));
        LinkOwner(owner);
    }
    template <class O>
        requires(!std::is_void_v<O>)
    void Add(const O* owner, std::function<void(Args...)> fn) {
        Add(OwnerKey(owner), std::move(fn));
    }
    void RemoveAll(const void* owner) {
        handlers_.RemoveAll([&](const auto& e) { return e.owner == owner; });
        UnlinkOwner(owner);
    }
    template <class O>
        requires(!std::is_void_v<O>)
    void RemoveAll(const O* owner) {
        RemoveAll(OwnerKey(owner));
    }

    bool HasHandlers() const { return handlers_.Count() > 0; }
    size_t Count() const { return handlers_.Count(); }

    void Raise(Args... args) const {
        auto list = handlers_.Snapshot();
        if (!list) return;
        for (auto& e : *list)
            if (!e->dead) e->fn(args...);
    }

    void DropOwner(const void* owner) override {
        handlers_.RemoveAll([&](const auto& e) { return e.owner == owner; });
    }

private:
    HandlerList<Args...> handlers_;
};

}  // namespace engine
