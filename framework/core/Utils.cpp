/*
 * Turns a screen point into a physics query: the camera supplies the ray, and the raycast's own
 * result is returned unchanged.
 */
#include "framework/core/Utils.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace Brindle {

bool Utils::TryGetPoint(engine::RaycastHit& hit, engine::Vec2 screenPosition, uint32_t layerMask,
                        const engine::Camera& camera) {
    engine::Ray ray = camera.ScreenPointToRay(screenPosition);
    return engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::kInfinity, layerMask, hit);
}

}  // namespace Brindle
