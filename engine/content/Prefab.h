#pragma once
// A stored object tree to clone into scenes. Its template lives in a dormant scene owned by the
// AssetDatabase, so it never runs a moment of its own.

#include "engine/content/Asset.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Prefab : public Asset {
public:
    explicit Prefab(SceneObject* root = nullptr) : root_(root) {}
    const SceneObject& Root() const { return *root_; }
    SceneObject& MutableRoot() { return *root_; }

private:
    SceneObject* root_;
};

}  // namespace engine
