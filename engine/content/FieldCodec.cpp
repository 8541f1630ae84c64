/*
 * Reads the JSON forms too long for the codec templates: number lists, colours and bound calls.
 * For a bound call, ParseBoundCall checks the entry's shape and splits its names,
 * ResolveBoundTarget turns those names into a component and one overload, and ParseBoundArgs
 * converts written arguments with that overload's parsers. BoundCallSpec carries the names and the
 * JSON pointer between these steps, so each failure is reported at its own place. The spec also
 * points into the parsed JSON, which must outlive it.
 */
#include "engine/content/FieldCodec.h"

#include <sstream>

#include "engine/content/ComponentRegistry.h"

namespace engine {

// Writes consecutive floats from out, which needs room for maxCount of them. Entries a shorter
// list doesn't reach keep their old value. A bad second number under "/pos" is reported at
// "/pos/1".
void LoadFloats(float* out, int minCount, int maxCount, const nlohmann::json& j, const std::string& p, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount)
        ThrowExpected(p, what, j);
    for (size_t i = 0; i < j.size(); ++i) {
        // Reading a float ignores the context, so an empty one is enough.
        LoadContext none;
        FieldCodec<float>::Load(out[i], j[i], none, p + "/" + std::to_string(i));
    }
}

void FieldCodec<Color>::Load(Color& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            unsigned v = 0;
            std::istringstream in(s.substr(1));
            in >> std::hex >> v;
            if (!in.fail()) {
                // Six digits get an opaque alpha appended, so both lengths unpack alike: "#ff8000"
                // reads as 0xFF8000 and becomes 0xFF8000FF.
                if (s.size() == 7) v = (v << 8) | 0xFF;
                out = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                       (v & 0xFF) / 255.0f};
                return;
            }
        }
        ThrowExpected(p, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", j);
    }
    // The last 1 is the alpha that a three-number list leaves untouched.
    float c[4] = {1, 1, 1, 1};
    LoadFloats(c, 3, 4, j, p, "a colour [r, g, b] or [r, g, b, a] (0..1) or \"#rrggbb\"");
    out = {c[0], c[1], c[2], c[3]};
}

Component* FindComponentByTypeName(SceneObject& o, const std::string& typeName) {
    for (auto& c : o.Components()) {
        // A component without type info has no registered name to compare. Of several matches, the
        // first in component order is returned.
        if (c->IsDestroyed() || !c->Info()) continue;
        if (c->Info()->name == typeName) return c.get();
    }
    return nullptr;
}

BoundCallSpec ParseBoundCall(const nlohmann::json& entry, const std::string& pointer) {
    if (!entry.is_object()) ThrowExpected(pointer, "a bound call {\"target\": \"/Path\", \"call\": \"Type.Method\"}", entry);
    // Refusing unknown keys makes a misspelt "arg" an error rather than a call that quietly loses
    // its arguments.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "args")
            throw FieldError(pointer + "/" + engine::JsonPointerToken(it.key()), "unknown key \"" + it.key() + "\" in a bound call; expected target, call, args");
    BoundCallSpec s;
    s.pointer = pointer;
    if (!entry.contains("target") || !entry["target"].is_string())
        throw FieldError(pointer, "a bound call needs \"target\": an object path");
    if (!entry.contains("call") || !entry["call"].is_string())
        throw FieldError(pointer, "a bound call needs \"call\": \"Type.Method\"");
    s.target = entry["target"].get<std::string>();
    std::string call = entry["call"].get<std::string>();
    // Splitting at the last dot lets the type part contain dots: "a.B.Run" gives "a.B" and "Run".
    // A leading or trailing dot would leave one half empty and is refused.
    size_t dot = call.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        throw FieldError(pointer + "/call", "expected \"Type.Method\", found \"" + call + "\"");
    s.type = call.substr(0, dot);
    s.method = call.substr(dot + 1);
    if (entry.contains("args")) {
        if (!entry["args"].is_array()) ThrowExpected(pointer + "/args", "a list of arguments", entry["args"]);
        // Points into entry rather than copying. An empty list still counts as written arguments
        // and asks for an overload taking none.
        s.args = &entry["args"];
    }
    return s;
}

// Returns the component and sets method to the chosen overload. eventTypes and eventNumeric are
// parallel, one entry per event argument.
Component& ResolveBoundTarget(const BoundCallSpec& spec, LoadContext& ctx, SceneObject* from, const MethodInfo*& method,
                              const std::vector<const std::type_info*>& eventTypes, const std::vector<bool>& eventNumeric) {
    SceneObject& o = ctx.ResolveObject(spec.target, from, spec.pointer + "/target");
    Component* c = FindComponentByTypeName(o, spec.type);
    // The object's own operations live on a helper component that is added on demand.
    if (!c && spec.type == "SceneObject")
        if (const TypeInfo* calls = ComponentRegistry::Instance().Find("SceneObject")) c = &calls->add(o);
    if (!c) throw FieldError(spec.pointer + "/call", "object \"" + spec.target + "\" has no component \"" + spec.type + "\"");
    method = nullptr;
    const MethodInfo* fits = nullptr;
    const MethodInfo* none = nullptr;
    for (const MethodInfo& m : c->Info()->methods) {
        if (m.name != spec.method) continue;
        if (!method) method = &m;
        // With written arguments, the first overload of matching arity wins: for Open() and
        // Open(int) with [3], method starts at Open() and moves to Open(int). If none matches, the
        // first one stays and ParseBoundArgs reports the count.
        if (spec.args && m.Arity() == spec.args->size() && method->Arity() != spec.args->size()) method = &m;
        if (!fits && EventArgsFit(m, eventTypes, eventNumeric)) fits = &m;
        if (!none && m.Arity() == 0) none = &m;
    }
    // Without written arguments, an overload accepting the event's values comes first, then one
    // taking nothing. Failing both, the first of that name stays, so method is non-null whenever
    // the name exists.
    if (method && !spec.args) method = fits ? fits : (none ? none : method);
    if (!method) {
        std::string known;
        for (auto& m : c->Info()->methods) known += (known.empty() ? "" : ", ") + m.name;
        throw FieldError(spec.pointer + "/call", "\"" + spec.type + "\" has no bindable method \"" + spec.method +
                                                     "\"" + (known.empty() ? std::string(" (it has none)") : "; bindable: " + known));
    }
    return *c;
}

// Call only when spec.args is set, since it is dereferenced at once. The count check also keeps
// the parseParam index in range.
std::shared_ptr<std::vector<std::any>> ParseBoundArgs(const BoundCallSpec& spec, const MethodInfo& m, LoadContext& ctx) {
    const nlohmann::json& args = *spec.args;
    if (args.size() != m.Arity())
        throw FieldError(spec.pointer + "/args", spec.type + "." + spec.method + " takes " + std::to_string(m.Arity()) +
                                                     " argument(s), " + std::to_string(args.size()) + " given");
    auto out = std::make_shared<std::vector<std::any>>();
    for (size_t i = 0; i < args.size(); ++i)
        out->push_back(m.parseParam[i](args[i], ctx, spec.pointer + "/args/" + std::to_string(i)));
    return out;
}

void ThrowArityMismatch(const BoundCallSpec& spec, const MethodInfo& m, size_t eventArity) {
    throw FieldError(spec.pointer + "/call", spec.type + "." + spec.method + " takes " + std::to_string(m.Arity()) +
                                                 " argument(s) that this event (" + std::to_string(eventArity) +
                                                 " argument(s)) cannot pass; give them with \"args\"");
}

// Each argument must match exactly or be a number on both sides, so an event carrying an int fits
// a float parameter. An event without arguments fits only a method without parameters.
bool EventArgsFit(const MethodInfo& m, const std::vector<const std::type_info*>& types, const std::vector<bool>& numeric) {
    if (types.size() != m.Arity()) return false;
    for (size_t i = 0; i < types.size(); ++i) {
        if (*types[i] == *m.paramTypes[i]) continue;
        if (numeric[i] && m.paramNumeric[i]) continue;
        return false;
    }
    return true;
}

}  // namespace engine
