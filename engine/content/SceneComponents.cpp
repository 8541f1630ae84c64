/*
 * Exposes SceneObjectCalls to content under the name SceneObject, with its SetActive and Destroy
 * methods callable by name.
 */
#include "engine/content/SceneComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObjectCalls.h"

namespace engine {

void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<SceneObjectCalls>("SceneObject")
        .Method("SetActive", &SceneObjectCalls::SetActive)
        .Method("Destroy", &SceneObjectCalls::Destroy);
}

}  // namespace engine
