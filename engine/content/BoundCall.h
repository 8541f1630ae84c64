#pragma once
// Reading a BindableEvent's bound calls from content. Included by FieldCodec.h.

#include <array>
#include <memory>
#include <type_traits>

#include "engine/scene/TypeInfo.h"

namespace engine {

struct BoundCallSpec {
    std::string target, type, method, pointer;
    const nlohmann::json* args = nullptr;
};

BoundCallSpec ParseBoundCall(const nlohmann::json& entry, const std::string& pointer);
// Resolves the target object and component and the method, or throws FieldError. Methods may
// be overloaded by argument count: with "args" the overload taking that many is chosen,
// otherwise one the event's own arguments fit, else one that takes none.
Component& ResolveBoundTarget(const BoundCallSpec& spec, LoadContext& ctx, SceneObject* from, const MethodInfo*& method,
                              const std::vector<const std::type_info*>& eventTypes, const std::vector<bool>& eventNumeric);
std::shared_ptr<std::vector<std::any>> ParseBoundArgs(const BoundCallSpec& spec, const MethodInfo& m, LoadContext& ctx);
[[noreturn]] void ThrowArityMismatch(const BoundCallSpec& spec, const MethodInfo& m, size_t eventArity);
bool EventArgsFit(const MethodInfo& m, const std::vector<const std::type_info*>& types, const std::vector<bool>& numeric);

template <class... Args>
void FieldCodec<BindableEvent<Args...>>::Load(BindableEvent<Args...>& out, const nlohmann::json& j, LoadContext& ctx,
                                              const std::string& p) {
    out = BindableEvent<Args...>{};
    if (!j.is_array()) ThrowExpected(p, "a list of bound calls {\"target\", \"call\", \"args\"?}", j);
    for (size_t i = 0; i < j.size(); ++i) {
        BoundCallSpec spec = ParseBoundCall(j[i], p + "/" + std::to_string(i));
        BindableEvent<Args...>* ev = &out;
        SceneObject* from = ctx.self;
        LoadContext* c = &ctx;
        ctx.fixups.push_back([spec, ev, from, c] {
            const MethodInfo* m = nullptr;
            Component& target = ResolveBoundTarget(spec, *c, from, m, {&typeid(std::decay_t<Args>)...},
                                                   {(std::is_arithmetic_v<std::decay_t<Args>> || std::is_enum_v<std::decay_t<Args>>)...});
            std::string label = spec.type + "." + spec.method;
            if (spec.args) {
                auto fixed = ParseBoundArgs(spec, *m, *c);
                ev->Bind(&target, [m, fixed](Component& t, Args...) { m->invoke(t, *fixed); }, label);
            } else if (m->Arity() == 0) {
                ev->Bind(&target, [m](Component& t, Args...) { m->invoke(t, {}); }, label);
            } else if (m->Arity() == sizeof...(Args) &&
                       EventArgsFit(*m, {&typeid(std::decay_t<Args>)...},
                                    {(std::is_arithmetic_v<std::decay_t<Args>> || std::is_enum_v<std::decay_t<Args>>)...})) {
                ev->Bind(&target, [m](Component& t, Args... a) {
                    // On the stack: an event raised every frame must not allocate for its arguments.
                    std::array<std::any, sizeof...(Args)> v{std::any(PackEventArg<std::decay_t<Args>>(a))...};
                    m->invoke(t, v);
                }, label);
            } else {
                ThrowArityMismatch(spec, *m, sizeof...(Args));
            }
        });
    }
}

}  // namespace engine
