/*
 * Builds live objects from scene or prefab JSON in two passes. The first walks the tree, creating
 * each object, setting its own keys, then its components, then its children; the second runs the
 * fix-ups queued in the shared context, once every object of the file exists. Decoders throw
 * FieldError with a JSON pointer, and Guard turns that into a message positioned in the source
 * text. A prefab key loads another file through the AssetDatabase and clones its root into the
 * scene.
 */
#include "engine/content/SceneFile.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonLocator.h"
#include "engine/content/JsonText.h"
#include "engine/content/Layers.h"
#include "engine/content/Prefab.h"

namespace engine {

namespace {

using nlohmann::json;

// Every walk over a hierarchy (cloning, destroying, world matrices) recurses; this keeps them shallow.
constexpr int kMaxObjectDepth = 32;

// Holds the state of one file's load. It keeps only a reference to the text, which Guard needs to
// find an error's position, so the string must outlive the reader.
class Reader {
public:
    Reader(const std::string& text, std::string display, Scene& scene) : text_(text) {
        ctx_.file = std::move(display);
        ctx_.scene = &scene;
    }

    LoadContext& Context() { return ctx_; }

    // Runs `body`, turning decoder errors into one positioned message.
    template <class F>
    decltype(auto) Guard(F&& body) {
        try {
            return body();
        } catch (const FieldError& e) {
            throw PositionedError(ctx_.file, text_, e);
        }
    }

    SceneObject& ReadObject(const json& j, const std::string& ptr, Transform* parent, int depth = 1) {
        if (!j.is_object()) ThrowExpected(ptr, "an object {\"name\", \"components\", ...}", j);
        // The root has depth 1, so 32 levels pass and the 33rd throws before its object is
        // created.
        if (depth > kMaxObjectDepth)
            throw FieldError(ptr, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels of children");
        static const char* kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                      "components", "children", "prefab"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : kKeys) known |= it.key() == k;
            if (!known)
                throw FieldError(ptr + "/" + engine::JsonPointerToken(it.key()), "unknown object key \"" + it.key() +
                                                           "\"; expected name, tag, layer, active, position, rotation, scale, components, children, prefab");
        }
        Scene& scene = *ctx_.scene;
        SceneObject* o = nullptr;
        // A null prefab counts as no prefab, and a plain object is created.
        if (j.contains("prefab") && !j["prefab"].is_null()) {
            if (!j["prefab"].is_string()) ThrowExpected(ptr + "/prefab", "a prefab path", j["prefab"]);
            std::string path = j["prefab"].get<std::string>();
            Prefab* prefab = nullptr;
            try {
                prefab = &AssetDatabase::Instance().Load<Prefab>(path);
            } catch (const ContentError& e) {
                // The nested file's error already carries its own position. Rewrapping it as a
                // FieldError adds where this file asked for the prefab, so a chain of prefabs
                // reports each step.
                throw FieldError(ptr + "/prefab", std::string("prefab \"") + path + "\" did not load: " + e.what());
            }
            // The clone comes first because the keys below are applied on top of it: only keys
            // present in the JSON replace the prefab's values, while components and children are
            // added to those it brought.
            o = &scene.Instantiate(prefab->Root(), parent, false);
            // The clone goes by the prefab root's name unless a name key follows.
            o->SetName(prefab->Root().Name());
        } else {
            o = &scene.CreateObject("Object", parent);
        }
        LoadContext& c = ctx_;
        if (j.contains("name")) { std::string n; FieldCodec<std::string>::Load(n, j["name"], c, ptr + "/name"); o->SetName(n); }
        if (j.contains("tag")) { std::string t; FieldCodec<std::string>::Load(t, j["tag"], c, ptr + "/tag"); o->SetTag(t); }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            // Stays -1 for an unknown name or for a value that is neither integer nor string, so
            // the one range check below reports every bad layer.
            int layer = -1;
            if (l.is_number_integer()) layer = l.get<int>();
            else if (l.is_string()) layer = Layers::NameToLayer(l.get<std::string>());
            if (layer < 0 || layer > 31) ThrowExpected(ptr + "/layer", "a layer name or a number 0..31", l);
            o->SetLayer(layer);
        }
        Transform& t = o->GetTransform();
        if (j.contains("position")) { Vec3 v; FieldCodec<Vec3>::Load(v, j["position"], c, ptr + "/position"); t.SetLocalPosition(v); }
        if (j.contains("rotation")) { Quat q; FieldCodec<Quat>::Load(q, j["rotation"], c, ptr + "/rotation"); t.SetLocalRotation(q); }
        if (j.contains("scale")) { Vec3 v; FieldCodec<Vec3>::Load(v, j["scale"], c, ptr + "/scale"); t.SetLocalScale(v); }
        if (j.contains("active")) { bool a = true; FieldCodec<bool>::Load(a, j["active"], c, ptr + "/active"); o->SetActive(a); }
        if (j.contains("components")) {
            const json& cs = j["components"];
            if (!cs.is_array()) ThrowExpected(ptr + "/components", "a list of components", cs);
            for (size_t i = 0; i < cs.size(); ++i) ReadComponent(*o, cs[i], ptr + "/components/" + std::to_string(i));
        }
        if (j.contains("children")) {
            const json& ch = j["children"];
            if (!ch.is_array()) ThrowExpected(ptr + "/children", "a list of objects", ch);
            // Children are read after this object's components and hang from its transform, with
            // the pointer extended by their index, such as /objects/0/children/2.
            for (size_t i = 0; i < ch.size(); ++i) ReadObject(ch[i], ptr + "/children/" + std::to_string(i), &t, depth + 1);
        }
        return *o;
    }

    // Adds one component to the object and fills it field by field through the type's registered
    // loaders, in the order the JSON object iterates its keys. Fields left out keep whatever the
    // new component starts with.
    void ReadComponent(SceneObject& o, const json& j, const std::string& ptr) {
        if (!j.is_object()) ThrowExpected(ptr, "a component {\"type\": ..., fields}", j);
        if (!j.contains("type") || !j["type"].is_string()) throw FieldError(ptr, "a component needs \"type\"");
        std::string type = j["type"].get<std::string>();
        const TypeInfo* info = ComponentRegistry::Instance().Find(type);
        // Asset types sit in the same registry but cannot be attached to an object, so they are
        // reported as unknown too.
        if (!info || info->isAsset) throw FieldError(ptr + "/type", "unknown component type \"" + type + "\"");
        Component& comp = info->add(o);
        void* self = info->self(comp);
        // Set before any field loads, so that loaders can tell which object owns the component
        // they are filling.
        ctx_.self = &o;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            std::string fptr = ptr + "/" + engine::JsonPointerToken(key);
            // Handled here for every component type, before the field lookup, so a registered
            // field called enabled would never be reached.
            if (key == "enabled") {
                bool e = true;
                FieldCodec<bool>::Load(e, it.value(), ctx_, fptr);
                comp.SetEnabled(e);
                continue;
            }
            const FieldInfo* f = info->Field(key);
            if (!f) {
                std::string known;
                for (auto& fi : info->fields) known += (known.empty() ? "" : ", ") + fi.name;
                throw FieldError(fptr, "unknown field \"" + key + "\" of " + type +
                                           (known.empty() ? std::string(" (it has none)") : "; fields: " + known));
            }
            f->load(self, it.value(), ctx_, fptr);
        }
    }

    void RunFixups() {
        // By index: a fix-up may queue more (arguments that are object references).
        for (size_t i = 0; i < ctx_.fixups.size(); ++i) {
            // Moved out before the call: a fix-up that queues another can make the vector
            // reallocate, which would destroy the function while it runs.
            auto fix = std::move(ctx_.fixups[i]);
            fix();
        }
        ctx_.fixups.clear();
    }

private:
    const std::string& text_;
    LoadContext ctx_;
};

}  // namespace

void SceneFile::LoadSceneText(const std::string& text, const std::string& display, Scene& scene) {
    // Parsed outside Guard, since ParseJsonText is given the display name and reports syntax
    // errors itself.
    json j = ParseJsonText(text, display);
    Reader r(text, display, scene);
    r.Guard([&] {
        if (!j.is_object()) ThrowExpected("", "a scene {\"objects\": [...]}", j);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects" && it.key() != "name")
                throw FieldError("/" + engine::JsonPointerToken(it.key()), "unknown scene key \"" + it.key() + "\"; expected name, objects");
        if (!j.contains("objects") || !j["objects"].is_array()) throw FieldError("", "a scene needs \"objects\": a list");
        const json& objs = j["objects"];
        for (size_t i = 0; i < objs.size(); ++i) r.ReadObject(objs[i], "/objects/" + std::to_string(i), nullptr);
        // Waits for the last object, so a reference in the first object can name one listed later.
        r.RunFixups();
        return 0;
    });
}

void SceneFile::LoadScene(const std::string& name, Scene& scene) {
    std::string display = ContentPaths::Display("scenes/" + name);
    std::string text = ReadTextFile(ContentPaths::File("scenes/" + name), display);
    LoadSceneText(text, display, scene);
}

SceneObject& SceneFile::LoadPrefabInto(const std::string& path, Scene& scene) {
    std::string display = ContentPaths::Display(path);
    return LoadPrefabText(ReadTextFile(ContentPaths::File(path), display), display, scene);
}

SceneObject& SceneFile::LoadPrefabText(const std::string& text, const std::string& display, Scene& scene) {
    json j = ParseJsonText(text, display);
    Reader r(text, display, scene);
    // The explicit return type matters: without it the lambda would return a copy instead of a
    // reference to the root in the scene.
    return r.Guard([&]() -> SceneObject& {
        SceneObject& root = r.ReadObject(j, "", nullptr);
        // Must be set before the fix-ups run, as it makes their relative paths start at this root;
        // a scene file leaves it null, and they start at the scene.
        r.Context().fileRoot = &root;
        r.RunFixups();
        return root;
    });
}

}  // namespace engine
