/*
 * Keeps one TypeInfo per registered name, reachable by name through the map and by type id through
 * TypeInfo's own lookup, which Slot fills.
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

TypeInfo& ComponentRegistry::Slot(const std::string& name, TypeId id) {
    auto& slot = byName_[name];
    // Registering a name again reuses its TypeInfo, so pointers handed out by Find earlier stay
    // valid.
    if (!slot) slot = std::make_unique<TypeInfo>();
    TypeInfo::Enter(id, slot.get());
    return *slot;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(TypeId id) const { return TypeInfo::Of(id); }

std::vector<std::string> ComponentRegistry::Names(bool assets) const {
    std::vector<std::string> out;
    for (auto& [n, info] : byName_)
        if (info->isAsset == assets) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
