#pragma once
// Loads assets once per process by path under content/ (no extension) and owns them.
// JSON assets are {"type": "RegisteredAssetType", ...fields}; prefabs are object trees;
// other kinds (meshes by primitive name, sound clips) come from loaders registered per type.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ContentError.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeId.h"

namespace engine {

class AssetDatabase {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const std::string& path)>;

    static AssetDatabase& Instance();

    // Throws ContentError naming the file when it is missing, malformed or of another type.
    Asset& Load(TypeId expected, const std::string& path);
    template <class T>
    T& Load(const std::string& path) {
        return static_cast<T&>(Load(TypeIdOf<T>(), path));
    }
    // Every JSON asset directly in content/<folder>, by file name order; those of type T.
    // Without `failures` the first file that does not load throws its ContentError; with it, such
    // a file is left out, its error added there, and the others load.
    template <class T>
    std::vector<T*> LoadAll(const std::string& folder, std::vector<ContentError>* failures = nullptr) {
        std::vector<T*> out;
        for (Asset* a : LoadFolder(folder, failures))
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    std::vector<Asset*> LoadFolder(const std::string& folder, std::vector<ContentError>* failures = nullptr);

    // A loader for a type whose assets are not JSON files (or are made in code).
    void RegisterLoader(TypeId type, Loader loader) { loaders_[type] = std::move(loader); }
    // An asset made in code, reachable by path like a loaded one.
    Asset& Add(const std::string& path, std::unique_ptr<Asset> asset);
    Asset* Find(const std::string& path) const;

    Scene& PrefabStore() { return prefabStore_; }

    // Frees every asset and prefab, keeping the loaders, so the next Load reads the files again:
    // the next launch of the app. For hosts that run several launches in one process; only while
    // no scene is loaded and nothing holds an asset.
    void Relaunch();
    // A JSON asset ({"type": ..., fields}) read from `text` as if it were the file at `path`;
    // not added to the database.
    std::unique_ptr<Asset> LoadJsonAssetText(const std::string& text, const std::string& path);

private:
    AssetDatabase() : prefabStore_("(prefabs)", true) {}
    std::unique_ptr<Asset> LoadJsonAsset(const std::string& path);

    Scene prefabStore_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::unordered_map<TypeId, Loader> loaders_;
    std::vector<std::string> loading_;  // paths being loaded, to report cycles
};

// The shape game code expects: Resources::LoadAll<LevelRecipe>("Levels").
class Resources {
public:
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder, std::vector<ContentError>* failures = nullptr) {
        return AssetDatabase::Instance().LoadAll<T>("resources/" + folder, failures);
    }
    template <class T>
    static T& Load(const std::string& path) {
        return AssetDatabase::Instance().Load<T>("resources/" + path);
    }
};

}  // namespace engine
