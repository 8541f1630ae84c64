#include "engine/scene/SceneObjectCalls.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

void SceneObjectCalls::SetActive(bool active) { Object().SetActive(active); }

void SceneObjectCalls::Destroy() {
    if (Scene* s = Object().GetScene()) s->Destroy(Object());
}

void RegisterSceneComponents(ComponentRegistry& registry) {
    registry.Register<SceneObjectCalls>("SceneObject")
        .Method("SetActive", &SceneObjectCalls::SetActive)
        .Method("Destroy", &SceneObjectCalls::Destroy);
}

}  // namespace engine
