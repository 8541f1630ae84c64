/*
 * Turns a path written in content into a live object or throws at the given pointer. The dot is
 * tried first, then a leading slash, then the prefab root if set, otherwise the scene.
 */
#include "engine/content/LoadContext.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject& LoadContext::ResolveObject(const std::string& path, SceneObject* from, const std::string& pointer) const {
    if (!scene) throw FieldError(pointer, "an asset cannot refer to scene objects (\"" + path + "\")");
    if (path == "." && from) return *from;
    SceneObject* found = nullptr;
    if (!path.empty() && path[0] == '/') {
        found = scene->Find(path);
    } else if (fileRoot) {
        // The root's own name wins over a child's: under root Guard, the path Guard is the root.
        if (path.empty() || path == fileRoot->Name()) found = fileRoot;
        else if (Transform* t = fileRoot->GetTransform().Find(path)) found = &t->Object();
    } else {
        found = scene->Find(path);
    }
    if (!found) throw FieldError(pointer, "no object at path \"" + path + "\"");
    return *found;
}

}  // namespace engine
