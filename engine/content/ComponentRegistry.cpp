#include "engine/content/ComponentRegistry.h"

#include <algorithm>

namespace engine {

const FieldInfo* TypeInfo::Field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::Method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

TypeInfo& ComponentRegistry::Slot(const std::string& name, TypeId id) {
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<TypeInfo>();
    byId_[id] = slot.get();
    return *slot;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(TypeId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names(bool assets) const {
    std::vector<std::string> out;
    for (auto& [n, info] : byName_)
        if (info->isAsset == assets) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
