#pragma once
// Every component and asset type describes itself once, in a registration function that its
// module exposes (no static-initialisation tricks):
//
//   void RegisterPeopleComponents(ComponentRegistry& r) {
//       r.Register<Watcher>("Watcher")
//           .Field("range", &Watcher::range, AtLeast(0))
//           .Field("onFound", &Watcher::onFound)
//           .Method("Execute", &Watcher::Execute)
//           .Requires<Animator>();
//   }
//
// The registry drives content loading (fields by name, bound calls by "Type.Method") and
// cloning: a clone is a fresh object of the type onto which every registered field is copied,
// then references into the template are remapped. A field that is not registered is run-time
// state: a clone starts it from its initialiser (see Component::OnClone for the exceptions).

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/FieldRule.h"
#include "engine/content/LoadContext.h"
#include "engine/scene/ReferenceMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeId.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

class ComponentRegistry;

// Whether field values of type V compare with `==` (containers say yes even when their elements
// do not, so look inside).
template <class V>
struct FieldComparable : std::bool_constant<std::equality_comparable<V>> {};
template <class E>
struct FieldComparable<std::vector<E>> : FieldComparable<E> {};
template <class K, class E>
struct FieldComparable<std::map<K, E>> : FieldComparable<E> {};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(ComponentRegistry& r, TypeInfo& info) : registry_(r), info_(info) {}

    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        V T::*m = member;
        FieldInfo f;
        f.name = std::move(name);
        f.load = [m](void* self, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
            FieldCodec<V>::Load(static_cast<T*>(self)->*m, j, ctx, ptr);
        };
        if constexpr (FieldCodec<V>::kHasReferences)
            f.remap = [m](void* self, const ReferenceMap& map) { FieldCodec<V>::Remap(static_cast<T*>(self)->*m, map); };
        f.copy = [m](void* self, const void* from) { static_cast<T*>(self)->*m = static_cast<const T*>(from)->*m; };
        if constexpr (FieldComparable<V>::value)
            f.same = [m](const void* a, const void* b) { return static_cast<const T*>(a)->*m == static_cast<const T*>(b)->*m; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A number field (or a list of numbers, each) whose value must keep `rule`; a value that
    // breaks it fails the load at its place in the file.
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member, FieldRule rule) {
        Field(std::move(name), member);
        V T::*m = member;
        auto load = std::move(info_.fields.back().load);
        info_.fields.back().load = [load, m, rule](void* self, const nlohmann::json& j, LoadContext& ctx,
                                                   const std::string& ptr) {
            load(self, j, ctx, ptr);
            const V& value = static_cast<T*>(self)->*m;
            if constexpr (std::is_arithmetic_v<V>) {
                CheckRule<V>(rule, value, j, ptr);
            } else {
                static_assert(std::is_arithmetic_v<typename V::value_type>, "rules are for numbers and lists of numbers");
                for (size_t i = 0; i < value.size(); ++i) CheckRule(rule, value[i], j[i], ptr + "/" + std::to_string(i));
            }
        };
        return *this;
    }

    template <class C, class R, class... P>
    TypeBuilder& Method(std::string name, R (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo mi;
        mi.name = std::move(name);
        (mi.paramNames.push_back(FieldCodec<std::decay_t<P>>::TypeName()), ...);
        (mi.parseParam.push_back([](const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) -> std::any {
            std::decay_t<P> v{};
            size_t pending = ctx.fixups.size();
            FieldCodec<std::decay_t<P>>::Load(v, j, ctx, ptr);
            // Arguments are read while the file's references are being resolved, so a reference
            // argument is resolved here and now: its fix-up points at `v`, which dies with us.
            for (size_t i = pending; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
            ctx.fixups.resize(pending);
            return std::any(v);
        }), ...);
        (mi.paramTypes.push_back(&typeid(std::decay_t<P>)), ...);
        (mi.paramNumeric.push_back(std::is_arithmetic_v<std::decay_t<P>> || std::is_enum_v<std::decay_t<P>>), ...);
        mi.invoke = [fn](Component& c, std::span<const std::any> args) {
            Invoke(static_cast<T&>(c), fn, args, std::index_sequence_for<P...>{});
        };
        info_.methods.push_back(std::move(mi));
        return *this;
    }

    template <class U>
    TypeBuilder& Requires() {
        info_.required.push_back([](SceneObject& o) {
            if (!o.GetComponent<U>()) o.AddComponent<U>();
        });
        return *this;
    }

    // Fields and methods of an already registered base type.
    template <class B>
    TypeBuilder& Inherits();

private:
    template <class N>
    static void CheckRule(const FieldRule& rule, N value, const nlohmann::json& j, const std::string& ptr) {
        if (!rule.Holds(static_cast<double>(value)))
            ThrowExpected(ptr, (std::is_integral_v<N> ? "a whole number " : "a number ") + rule.Describe(), j);
    }
    template <class C, class R, class... P, size_t... I>
    static void Invoke(T& t, R (C::*fn)(P...), [[maybe_unused]] std::span<const std::any> args,
                       std::index_sequence<I...>) {
        (t.*fn)(AnyTo<std::decay_t<P>>(args[I])...);
    }
    ComponentRegistry& registry_;
    TypeInfo& info_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    TypeBuilder<T> Register(std::string name) {
        TypeInfo& info = Slot(name, TypeIdOf<T>());
        info.name = name;
        info.id = TypeIdOf<T>();
        info.fields.clear();
        info.methods.clear();
        info.required.clear();
        if constexpr (std::is_base_of_v<Asset, T>) {
            info.isAsset = true;
            info.createAsset = [] { return std::unique_ptr<Asset>(new T()); };
            info.assetSelf = [](Asset& a) -> void* { return static_cast<T*>(&a); };
        } else {
            static_assert(std::is_base_of_v<Component, T>, "register components or assets");
            info.executionOrder = ExecutionOrderOf<T>();
            info.add = [](SceneObject& o) -> Component& { return o.AddComponent<T>(); };
            info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
        }
        return TypeBuilder<T>(*this, info);
    }

    const TypeInfo* Find(const std::string& name) const;
    // Without this a string literal would pick the TypeId overload (const char* -> const void*).
    const TypeInfo* Find(const char* name) const { return Find(std::string(name)); }
    const TypeInfo* Find(TypeId id) const;
    // Registered names, sorted, for "expected one of" messages.
    std::vector<std::string> Names(bool assets) const;

private:
    TypeInfo& Slot(const std::string& name, TypeId id);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Inherits() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = registry_.Find(TypeIdOf<B>());
    if (!base) return *this;
    // The base's accessors cast `self` to B*; our self is T*, so adjust before forwarding.
    for (const FieldInfo& f : base->fields) {
        FieldInfo copy;
        copy.name = f.name;
        auto load = f.load;
        copy.load = [load](void* self, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            load(static_cast<B*>(static_cast<T*>(self)), j, ctx, p);
        };
        if (f.remap) {
            auto remap = f.remap;
            copy.remap = [remap](void* self, const ReferenceMap& m) { remap(static_cast<B*>(static_cast<T*>(self)), m); };
        }
        auto fieldCopy = f.copy;
        copy.copy = [fieldCopy](void* self, const void* from) {
            fieldCopy(static_cast<B*>(static_cast<T*>(self)), static_cast<const B*>(static_cast<const T*>(from)));
        };
        if (f.same) {
            auto same = f.same;
            copy.same = [same](const void* a, const void* b) {
                return same(static_cast<const B*>(static_cast<const T*>(a)), static_cast<const B*>(static_cast<const T*>(b)));
            };
        }
        info_.fields.push_back(std::move(copy));
    }
    for (const MethodInfo& m : base->methods) info_.methods.push_back(m);
    for (auto& r : base->required) info_.required.push_back(r);
    return *this;
}

}  // namespace engine
