/*
 * Finds a type's fields and methods by name with a linear search, and types by id in one shared
 * map.
 */
#include "engine/scene/TypeInfo.h"

#include <unordered_map>

namespace engine {

namespace {

// Built on first use, so Enter may run during static initialisation.
std::unordered_map<TypeId, const TypeInfo*>& ById() {
    static std::unordered_map<TypeId, const TypeInfo*> byId;
    return byId;
}

}  // namespace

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

const TypeInfo* TypeInfo::Of(TypeId id) {
    auto it = ById().find(id);
    return it == ById().end() ? nullptr : it->second;
}

// Entering an id again replaces its pointer; info must outlive later lookups.
void TypeInfo::Enter(TypeId id, const TypeInfo* info) { ById()[id] = info; }

}  // namespace engine
