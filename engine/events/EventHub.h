#pragma once
// Links events to the owners of their handlers, so that no handler outlives its owner:
// when a component is destroyed every handler it left on any event is dropped.

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The address a handler's owner is known by. A component is known by its Component part, the
// address the engine drops when it is destroyed, whatever derived pointer it subscribed
// through: the two differ when a class lists another base (an interface) before its Behaviour.
template <class T>
const void* OwnerKey(const T* owner) {
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<const Component*>(owner);
    else return owner;
}

class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase();
    // Drops every handler owned by `owner`.
    virtual void DropOwner(const void* owner) = 0;

protected:
    void LinkOwner(const void* owner);
    void UnlinkOwner(const void* owner);

private:
    friend class EventHub;
    std::vector<const void*> owners_;
};

class EventHub {
public:
    static void RemoveOwner(const void* owner);

private:
    friend class EventBase;
    static std::unordered_map<const void*, std::vector<EventBase*>>& Links();
};

}  // namespace engine
