#pragma once
// Reads scene and prefab files into objects.
//
// Scene file: {"objects": [object, ...]}. Prefab file: one object. An object:
//   {"name", "tag", "layer" (name or number), "active", "position", "rotation" (Euler degrees),
//    "scale", "components": [{"type": "Registered", "enabled"?, ...fields}], "children": [...],
//    "prefab": "prefabs/Guard" (clone that prefab here; the other keys then override/extend it)}
// Any unknown key, type, field, path or method, a value of the wrong type, or a file that does
// not parse stops the load with one ContentError naming the file, line and column.

#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class SceneFile {
public:
    // Builds content/scenes/<name>.json into `scene` (the caller holds a creation batch).
    static void LoadScene(const std::string& name, Scene& scene);
    // Builds content/<path>.json (one object tree) into `scene` as a new root.
    static SceneObject& LoadPrefabInto(const std::string& path, Scene& scene);
    // The same from text; `displayName` names it in messages.
    static SceneObject& LoadPrefabText(const std::string& text, const std::string& displayName, Scene& scene);
    // From text, for tests and tools; `displayName` is used in messages.
    static void LoadSceneText(const std::string& text, const std::string& displayName, Scene& scene);
};

}  // namespace engine
