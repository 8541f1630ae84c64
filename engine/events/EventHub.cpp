/*
 * Keeps a two-way link between events and handler owners: each event lists its owners, and a
 * shared map lists the events of each owner. Whichever side goes first uses its list to remove
 * itself from the other, so both must change together.
 */
#include "engine/events/EventHub.h"

#include <algorithm>

namespace engine {

std::unordered_map<const void*, std::vector<EventBase*>>& EventHub::Links() {
    // Never freed: static events are destroyed at exit in any order and still unlink here.
    static auto* links = new std::unordered_map<const void*, std::vector<EventBase*>>();
    return *links;
}

void EventHub::RemoveOwner(const void* owner) {
    auto& links = Links();
    auto it = links.find(owner);
    if (it == links.end()) return;
    // Taken out of the map before any event is called, so the loop does not depend on an entry
    // that could change under it.
    std::vector<EventBase*> events = std::move(it->second);
    links.erase(it);
    for (EventBase* e : events) {
        auto& owners = e->owners_;
        owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
        e->DropOwner(owner);
    }
}

EventBase::~EventBase() {
    auto& links = EventHub::Links();
    for (const void* owner : owners_) {
        auto it = links.find(owner);
        if (it == links.end()) continue;
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (v.empty()) links.erase(it);
    }
}

void EventBase::LinkOwner(const void* owner) {
    // A null owner is never linked, and an owner with several handlers on one event is linked
    // once.
    if (!owner || std::find(owners_.begin(), owners_.end(), owner) != owners_.end()) return;
    owners_.push_back(owner);
    EventHub::Links()[owner].push_back(this);
}

void EventBase::UnlinkOwner(const void* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end()) return;
    owners_.erase(it);
    auto& links = EventHub::Links();
    auto lit = links.find(owner);
    if (lit == links.end()) return;
    auto& v = lit->second;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Empty entries go, so the map holds only owners with a linked event.
    if (v.empty()) links.erase(lit);
}

}  // namespace engine
