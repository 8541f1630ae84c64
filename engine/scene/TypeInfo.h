#pragma once
// What is known of one component or asset type: how to make it, its fields by name, its
// bindable methods, the components it requires on its object. The content layer's
// ComponentRegistry builds these (Register<T>) and finds them by name; the scene finds a
// component's own by its type id (TypeInfo::Of) to clone it, remap its references and add the
// companions it requires. Loading is content's business: a field's `load` and a method's
// parameter parsers take content's LoadContext, and the scene never calls them.

#include <any>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/ReferenceMap.h"
#include "engine/scene/TypeId.h"

namespace engine {

class Asset;
class Component;
class SceneObject;
struct LoadContext;

struct FieldInfo {
    std::string name;
    // `self` is the concrete object (T*), as produced by TypeInfo::self / assetSelf.
    std::function<void(void* self, const nlohmann::json&, LoadContext&, const std::string& pointer)> load;
    std::function<void(void* self, const ReferenceMap&)> remap;  // null for plain values
    // Copies the value from `from` onto `self` (both the concrete type); cloning is this, for
    // every registered field.
    std::function<void(void* self, const void* from)> copy;
    // Whether the two values are equal; null for value types without `==`. Lets a test check a
    // clone field by field.
    std::function<bool(const void* a, const void* b)> same;
};

struct MethodInfo {
    std::string name;
    std::vector<std::string> paramNames;  // for messages
    std::vector<std::function<std::any(const nlohmann::json&, LoadContext&, const std::string&)>> parseParam;
    // Arguments are only read: a bound call hands over its stored ones without copying them.
    std::function<void(Component&, std::span<const std::any>)> invoke;
    std::vector<const std::type_info*> paramTypes;  // decayed
    std::vector<bool> paramNumeric;                 // arithmetic or enum: converts from any number
    size_t Arity() const { return parseParam.size(); }
};

struct TypeInfo {
    std::string name;
    TypeId id = nullptr;
    bool isAsset = false;
    int executionOrder = 0;
    std::function<Component&(SceneObject&)> add;             // components
    std::function<void*(Component&)> self;                   // components
    std::function<std::unique_ptr<Asset>()> createAsset;     // assets
    std::function<void*(Asset&)> assetSelf;                  // assets
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::function<void(SceneObject&)>> required;  // adds a required component if absent

    const FieldInfo* Field(const std::string& n) const;
    const MethodInfo* Method(const std::string& n) const;

    // The registered type with this id, or null. Process-wide, like the registry that enters
    // its types here as they register (a type may register after one of its components was
    // attached, so callers look it up when they need it).
    static const TypeInfo* Of(TypeId id);
    static void Enter(TypeId id, const TypeInfo* info);
};

}  // namespace engine
