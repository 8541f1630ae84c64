#pragma once
// The event a designer wires in content: calls bound in the scene file run first (skipping
// targets that have been destroyed), then listeners added at run time, in the order added.
// A listener added during a raise waits for the next raise; one removed during a raise is not
// called after its removal. Copying (cloning a component) copies only the bound calls.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/events/EventHub.h"
#include "engine/events/HandlerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/ReferenceMap.h"

namespace engine {

template <class... Args>
class BindableEvent : public EventBase {
public:
    struct Binding {
        Component* target = nullptr;
        std::function<void(Component&, Args...)> call;
        std::string label;  // "Type.Method", for messages
    };

    BindableEvent() = default;
    BindableEvent(const BindableEvent& o) : EventBase(), bindings_(Copies(o.bindings_)) {}
    BindableEvent& operator=(const BindableEvent& o) {
        if (this != &o) bindings_ = Copies(o.bindings_);
        return *this;
    }

    void Bind(Component* target, std::function<void(Component&, Args...)> call, std::string label = {}) {
        bindings_.push_back(std::make_shared<Binding>(Binding{target, std::move(call), std::move(label)}));
    }
    size_t BindingCount() const { return bindings_.size(); }
    // The same bound calls: targets and labels in order (arguments are not compared). Run-time
    // listeners do not count, as they are not copied either.
    friend bool operator==(const BindableEvent& a, const BindableEvent& b) {
        if (a.bindings_.size() != b.bindings_.size()) return false;
        for (size_t i = 0; i < a.bindings_.size(); ++i)
            if (a.bindings_[i]->target != b.bindings_[i]->target || a.bindings_[i]->label != b.bindings_[i]->label)
                return false;
        return true;
    }

    template <class T>
    void AddListener(T* owner, void (T::*fn)(Args...)) {
        const void* key = OwnerKey(owner);
        listeners_.Add(key, MemberKey::Of(fn), true, [owner, fn](Args... a) { (owner->*fn)(a...); });
        LinkOwner(key);
    }
    template <class T>
    void RemoveListener(T* owner, void (T::*fn)(Args...)) {
        const void* key = OwnerKey(owner);
        MemberKey k = MemberKey::Of(fn);
        listeners_.RemoveLast([&](const auto& e) { return e.keyed && e.owner == key && e.key == k; });
        if (!listeners_.OwnerStillListed(key)) UnlinkOwner(key);
    }
    // A plain callable; keep the id to remove it. `owner`, when given, drops it on destruction.
    unsigned AddListener(std::function<void(Args...)> fn, const void* owner = nullptr) {
        unsigned id = listeners_.Add(owner, {}, false, std::move(fn));
        if (owner) LinkOwner(owner);
        return id;
    }
    template <class O>
        requires(!std::is_void_v<O>)
    unsigned AddListener(std::function<void(Args...)> fn, const O* owner) {
        return AddListener(std::move(fn), OwnerKey(owner));
    }
    void RemoveListener(unsigned id) {
        listeners_.RemoveLast([&](const auto& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Count(); }

    void Invoke(Args... args) {
        // By index, holding the binding: a bound call may add bindings to this event, or
        // replace them all, while it runs.
        for (size_t i = 0, n = bindings_.size(); i < n && i < bindings_.size(); ++i) {
            std::shared_ptr<const Binding> b = bindings_[i];
            if (b->target && !b->target->IsDestroyed()) b->call(*b->target, args...);
        }
        auto list = listeners_.Snapshot();
        if (!list) return;
        for (auto& e : *list)
            if (!e->dead) e->fn(args...);
    }

    void RemapTargets(const ReferenceMap& map) {
        for (auto& b : bindings_) b->target = map.Map(b->target);
    }

    void DropOwner(const void* owner) override {
        listeners_.RemoveAll([&](const auto& e) { return e.owner == owner; });
    }

private:
    // Shared only while a raise holds one; copies of the event get bindings of their own.
    static std::vector<std::shared_ptr<Binding>> Copies(const std::vector<std::shared_ptr<Binding>>& from) {
        std::vector<std::shared_ptr<Binding>> out;
        out.reserve(from.size());
        for (const auto& b : from) out.push_back(std::make_shared<Binding>(*b));
        return out;
    }

    std::vector<std::shared_ptr<Binding>> bindings_;
    HandlerList<Args...> listeners_;
};

}  // namespace engine
