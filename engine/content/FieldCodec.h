#pragma once
// How a field's value is read from content, and how references in it follow a clone.
// Supported: bool, integers, float, double, std::string, registered enums (by name or
// number), Vec2, Vec3 ([x, y, z]), Quat (Euler degrees [x, y, z]), Color ([r, g, b, a?] or
// "#rrggbb[aa]"), std::vector of any of these, object references (SceneObject*, Transform*,
// component or interface pointers, by path), asset pointers (types derived from Asset, by path
// under content/), and BindableEvent (a list of bound calls).

#include <any>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/content/LoadContext.h"
#include "engine/math/Vector.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/ReferenceMap.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Enumerations readable by name: ComponentRegistry users call
//   EnumNames<GameState>::Set({{"LOADING", GameState::LOADING}, ...});
template <class E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> names;
    static inline std::string typeName = "enum";
    static void Set(std::string type, std::vector<std::pair<std::string, E>> n) {
        typeName = std::move(type);
        names = std::move(n);
    }
};

// Loads an asset of a registered asset type by path (defined by the AssetDatabase).
Asset* LoadAssetForField(TypeId type, const std::string& path, const std::string& pointer);
// Finds a component whose registered type is `typeName` on `o` (for bound calls).
Component* FindComponentByTypeName(SceneObject& o, const std::string& typeName);

template <class V, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "bool"; }
    static void Load(bool& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        if (!j.is_boolean()) ThrowExpected(p, "true or false", j);
        out = j.get<bool>();
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "int"; }
    static void Load(V& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        using Limits = std::numeric_limits<V>;
        // Compared as long double: every int64, uint64 and V limit is exact there.
        long double v = 0;
        if (j.is_number_unsigned()) v = static_cast<long double>(j.get<unsigned long long>());
        else if (j.is_number_integer()) v = static_cast<long double>(j.get<long long>());
        else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) v = j.get<double>();
        else ThrowExpected(p, "a whole number", j);
        if (v < static_cast<long double>(Limits::min()) || v > static_cast<long double>(Limits::max()))
            ThrowExpected(p, "a whole number from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()), j);
        out = static_cast<V>(v);
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "float"; }
    static void Load(V& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        if (!j.is_number()) ThrowExpected(p, "a number", j);
        double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<V>::max()))) ThrowExpected(p, "a number within float range", j);
        out = static_cast<V>(d);
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "string"; }
    static void Load(std::string& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        if (!j.is_string()) ThrowExpected(p, "a string", j);
        out = j.get<std::string>();
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return EnumNames<E>::typeName; }
    static void Load(E& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        if (j.is_number_integer()) { out = static_cast<E>(j.get<int>()); return; }
        if (j.is_string()) {
            for (auto& [n, v] : EnumNames<E>::names)
                if (n == j.get<std::string>()) { out = v; return; }
        }
        std::string expected = "one of";
        for (auto& [n, v] : EnumNames<E>::names) expected += " \"" + n + "\"";
        if (EnumNames<E>::names.empty()) expected = "a number";
        ThrowExpected(p, expected, j);
    }
};

void LoadFloats(float* out, int minCount, int maxCount, const nlohmann::json& j, const std::string& p, const char* what);

template <>
struct FieldCodec<Vec2> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "Vec2"; }
    static void Load(Vec2& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        LoadFloats(&out.x, 2, 2, j, p, "[x, y]");
    }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "Vec3"; }
    static void Load(Vec3& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        LoadFloats(&out.x, 3, 3, j, p, "[x, y, z]");
    }
};

template <>
struct FieldCodec<Quat> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "rotation"; }
    static void Load(Quat& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        Vec3 e;
        LoadFloats(&e.x, 3, 3, j, p, "Euler degrees [x, y, z]");
        out = Quat::Euler(e);
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "Color"; }
    static void Load(Color& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool kHasReferences = FieldCodec<V>::kHasReferences;
    static std::string TypeName() { return "list of " + FieldCodec<V>::TypeName(); }
    static void Load(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_array()) ThrowExpected(p, "a list", j);
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::Load(out[i], j[i], ctx, p + "/" + std::to_string(i));
    }
    static void Remap(std::vector<V>& v, const ReferenceMap& m) {
        if constexpr (kHasReferences)
            for (auto& e : v) FieldCodec<V>::Remap(e, m);
    }
};

template <class K, class V>
struct FieldCodec<std::map<K, V>, std::enable_if_t<std::is_same_v<K, std::string>>> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "map of " + FieldCodec<V>::TypeName(); }
    static void Load(std::map<K, V>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_object()) ThrowExpected(p, "an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::Load(out[it.key()], it.value(), ctx, p + "/" + engine::JsonPointerToken(it.key()));
    }
};

// Pointers: assets by path, scene things by object path (resolved once the file is loaded).
template <class T>
struct FieldCodec<T*> {
    static constexpr bool kIsAsset = std::is_base_of_v<Asset, T>;
    static constexpr bool kHasReferences = !kIsAsset;
    static std::string TypeName() { return kIsAsset ? "asset path" : "object path"; }
    static void Load(T*& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        out = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) ThrowExpected(p, kIsAsset ? "an asset path" : "an object path", j);
        std::string path = j.get<std::string>();
        if constexpr (kIsAsset) {
            Asset* a = LoadAssetForField(TypeIdOf<T>(), path, p);
            out = dynamic_cast<T*>(a);
            if (!out) throw FieldError(p, "asset \"" + path + "\" is not of the expected type");
        } else {
            T** slot = &out;
            SceneObject* from = ctx.self;
            LoadContext* c = &ctx;
            ctx.fixups.push_back([slot, path, from, c, p] {
                SceneObject& o = c->ResolveObject(path, from, p);
                if constexpr (std::is_same_v<T, SceneObject>) *slot = &o;
                else if constexpr (std::is_same_v<T, Transform>) *slot = &o.GetTransform();
                else {
                    *slot = o.GetComponent<T>();
                    if (!*slot) throw FieldError(p, "object \"" + path + "\" has no component of the expected type");
                }
            });
        }
    }
    static void Remap(T*& v, const ReferenceMap& m) {
        if constexpr (!kIsAsset) {
            if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>) {
                v = m.Map(v);
            } else if (v) {
                // An interface pointer: map through the component that implements it.
                if (auto* c = dynamic_cast<Component*>(v)) {
                    Component* mapped = m.Map(c);
                    v = dynamic_cast<T*>(mapped);
                }
            }
        }
    }
};

// Values carried by an event into a bound method. Enums travel as int so that a method may take
// either the enum or a number.
template <class A>
auto PackEventArg(const A& a) {
    if constexpr (std::is_enum_v<A>) return static_cast<int>(a);
    else return a;
}

template <class D>
D AnyTo(const std::any& a) {
    if (a.type() == typeid(D)) return std::any_cast<D>(a);
    if constexpr (std::is_arithmetic_v<D> || std::is_enum_v<D>) {
        // Enums convert through a whole number, since a float cannot be cast to an enum.
        using N = std::conditional_t<std::is_enum_v<D>, long long, D>;
        N n{};
        if (a.type() == typeid(int)) n = static_cast<N>(std::any_cast<int>(a));
        else if (a.type() == typeid(float)) n = static_cast<N>(std::any_cast<float>(a));
        else if (a.type() == typeid(double)) n = static_cast<N>(std::any_cast<double>(a));
        else if (a.type() == typeid(bool)) n = static_cast<N>(std::any_cast<bool>(a));
        return static_cast<D>(n);
    }
    return D{};
}

struct TypeInfo;
struct MethodInfo;
const MethodInfo* FindBindableMethod(Component& c, const std::string& method);

// A bound call: { "target": "/Path", "call": "Type.Method", "args": [...]? }.
template <class... Args>
struct FieldCodec<BindableEvent<Args...>> {
    static constexpr bool kHasReferences = true;
    static std::string TypeName() { return "list of bound calls"; }
    static void Load(BindableEvent<Args...>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
    static void Remap(BindableEvent<Args...>& e, const ReferenceMap& m) { e.RemapTargets(m); }
};

}  // namespace engine

#include "engine/content/BoundCall.h"
