/*
 * Forwards calls to the owning object, and its destruction to that object's scene if it has one.
 */
#include "engine/scene/SceneObjectCalls.h"

#include "engine/scene/Scene.h"

namespace engine {

void SceneObjectCalls::SetActive(bool active) { Object().SetActive(active); }

void SceneObjectCalls::Destroy() {
    if (Scene* s = Object().GetScene()) s->Destroy(Object());
}

}  // namespace engine
