/*
 * Loading by path with a cache in front: a hit returns at once, while a miss takes one of three
 * routes by the expected type (prefab tree, registered loader, JSON file) and is stored through
 * Add. JSON text names its type, the ComponentRegistry supplies that type's TypeInfo, and the
 * field loaders in it fill a fresh object. Loads can nest, since LoadAssetForField enters Load
 * again for a field that names an asset; loading_ holds the paths in progress for that reason.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonLocator.h"
#include "engine/content/JsonText.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneFile.h"

namespace engine {

AssetDatabase& AssetDatabase::Instance() {
    static AssetDatabase db;
    return db;
}

void AssetDatabase::Relaunch() {
    // Prefabs first: their components refer to the assets.
    prefabStore_.UnloadAll();
    assets_.clear();
    loading_.clear();
}

Asset* AssetDatabase::Find(const std::string& path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second.get();
}

Asset& AssetDatabase::Add(const std::string& path, std::unique_ptr<Asset> asset) {
    asset->SetAssetPath(path);
    // An asset already stored at this path is destroyed here, so pointers to it dangle. Adding
    // other paths moves no asset, because the map holds only owning pointers.
    auto& slot = assets_[path];
    slot = std::move(asset);
    return *slot;
}

Asset& AssetDatabase::Load(TypeId expected, const std::string& path) {
    if (Asset* a = Find(path)) return *a;
    std::string display = ContentPaths::Display(path);
    // A path still loading is not in assets_ yet, so Find misses it and this check stops the
    // endless recursion. If A needs B and B needs A, loading_ is {A, B} and the message ends "A ->
    // B -> A".
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        std::string chain;
        for (auto& p : loading_) chain += p + " -> ";
        throw ContentError(display, 0, 0, "asset cycle: " + chain + path);
    }
    loading_.push_back(path);
    // Pops on a throw too; a path left behind by a failed load would be reported as a cycle on the
    // next try. Nested loads finish first, so the last entry is this call's own.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    std::unique_ptr<Asset> asset;
    if (expected == TypeIdOf<Prefab>()) {
        SceneObject& root = SceneFile::LoadPrefabInto(path, prefabStore_);
        asset = std::make_unique<Prefab>(&root);
    } else if (auto it = loaders_.find(expected); it != loaders_.end()) {
        asset = it->second(path);
        if (!asset) throw ContentError(display, 0, 0, "no such asset");
    } else {
        asset = LoadJsonAsset(path);
    }
    // Reached only on success, so a failed path gets no entry and a later Load tries it again.
    return Add(path, std::move(asset));
}

std::unique_ptr<Asset> AssetDatabase::LoadJsonAsset(const std::string& path) {
    return LoadJsonAssetText(ReadTextFile(ContentPaths::File(path), ContentPaths::Display(path)), path);
}

std::unique_ptr<Asset> AssetDatabase::LoadJsonAssetText(const std::string& text, const std::string& path) {
    std::string display = ContentPaths::Display(path);
    nlohmann::json j = ParseJsonText(text, display);
    LoadContext ctx;
    ctx.file = display;
    try {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            throw FieldError("", "an asset file needs {\"type\": \"AssetType\", ...fields}");
        std::string type = j["type"].get<std::string>();
        const TypeInfo* info = ComponentRegistry::Instance().Find(type);
        if (!info || !info->isAsset) throw FieldError("/type", "unknown asset type \"" + type + "\"");
        std::unique_ptr<Asset> asset = info->createAsset();
        asset->SetAssetPath(path);
        // The field loaders cast this pointer straight to the registered type, so it must come
        // from assetSelf and not from the address of the Asset base.
        void* self = info->assetSelf(*asset);
        // Driven by the keys in the file: a field the file leaves out keeps the value its
        // initialiser gave it.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            const FieldInfo* f = info->Field(it.key());
            // Built by appending: GCC 12 misreads "/" + a temporary string as an overlapping copy.
            std::string pointer = "/";
            pointer += engine::JsonPointerToken(it.key());
            if (!f) {
                std::string known;
                for (auto& fi : info->fields) known += (known.empty() ? "" : ", ") + fi.name;
                throw FieldError(pointer, "unknown field \"" + it.key() + "\" of " + type +
                                              (known.empty() ? std::string() : "; fields: " + known));
            }
            f->load(self, it.value(), ctx, pointer);
        }
        return asset;
    } catch (const FieldError& e) {
        throw PositionedError(display, text, e);
    }
}

std::vector<Asset*> AssetDatabase::LoadFolder(const std::string& folder, std::vector<ContentError>* failures) {
    std::vector<std::string> stems;
    std::error_code ec;
    // Subfolders are not entered. With the error code, a folder that cannot be opened yields no
    // entries and the result is an empty list.
    for (auto& entry : std::filesystem::directory_iterator(ContentPaths::Root() + "/" + folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting makes the load order the same on every machine.
    std::sort(stems.begin(), stems.end());
    std::vector<Asset*> out;
    for (auto& s : stems) {
        if (!failures) {
            out.push_back(&Load(nullptr, folder + "/" + s));
            continue;
        }
        try {
            out.push_back(&Load(nullptr, folder + "/" + s));
        } catch (const ContentError& e) {
            failures->push_back(e);
        }
    }
    return out;
}

// Rethrows the inner file's error as a FieldError at the referring field, so the outer file's
// loader can add its own position. The final message then names both places, the outer one first.
Asset* LoadAssetForField(TypeId type, const std::string& path, const std::string& pointer) {
    try {
        return &AssetDatabase::Instance().Load(type, path);
    } catch (const ContentError& e) {
        throw FieldError(pointer, std::string("asset \"") + path + "\" did not load: " + e.what());
    }
}

}  // namespace engine
