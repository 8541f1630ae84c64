#pragma once
// Base of stored content that is not part of a scene: level recipes, skins, meshes, materials,
// clips, prefabs. Assets are loaded once per process by path (under content/, no extension)
// and owned by the AssetDatabase; components hold plain pointers to them.

#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // The path it was loaded from ("resources/Levels/Level01"), or the name given in code.
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string p) { assetPath_ = std::move(p); }

private:
    std::string assetPath_;
};

}  // namespace engine
