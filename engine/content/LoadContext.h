#pragma once
// State shared by the decoders while one content file is read: where we are (for messages),
// which object owns the component being read, and the fix-ups that resolve references once
// every object of the file exists.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class Scene;
class SceneObject;

struct LoadContext {
    std::string file;          // "content/scenes/Game.json"
    Scene* scene = nullptr;    // where objects are created
    SceneObject* fileRoot = nullptr;  // root object of a prefab file; null for a scene file
    SceneObject* self = nullptr;      // object of the component being read
    std::vector<std::function<void()>> fixups;

    // "/A/B" from the scene's roots; "A/B" from the prefab root (or the scene roots in a scene
    // file); "." the object itself. Throws FieldError(pointer) when nothing is there.
    SceneObject& ResolveObject(const std::string& path, SceneObject* from, const std::string& pointer) const;
};

}  // namespace engine
