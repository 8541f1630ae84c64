/*
 * Turns a pointer press into `action` by casting a ray, but only in a frame where a press begins,
 * so idle frames cost one check.
 */
#include "framework/services/OnTouchAction.h"

#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Utils.h"

namespace Brindle {

void OnTouchAction::OnCreate() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    _tranform = &GetTransform();
}

void OnTouchAction::OnFrame() {
    if (!engine::Input::GetPointerDown()) return;
    // Covers a camera destroyed since creation as well as one that did not exist then.
    if (!mainCamera || mainCamera->IsDestroyed()) mainCamera = engine::Camera::Main();
    if (!mainCamera) return;
    engine::RaycastHit hit;
    // A mask with one bit: layer 3 gives 8.
    uint32_t ownLayer = 1u << Object().Layer();
    if (Utils::TryGetPoint(hit, engine::Input::PointerPosition(), ownLayer, *mainCamera) && hit.object &&
        &hit.object->GetTransform() == _tranform)
        action.Invoke();
}

}  // namespace Brindle
