#include "framework/movement/PhysicHorizontalMovement.h"

#include <cmath>

#include "framework/core/ServiceContainer.h"
#include "framework/movement/TouchInputManager.h"

namespace Brindle {

using engine::Vec3;

void PhysicHorizontalMovement::OnStart() {
    if (!inputManager) inputManager = ServiceContainer::Instance().GetFromScene<TouchInputManager>();
}

Vec3 PhysicHorizontalMovement::Process(float deltaTime, Vec3 currentPosition) {
    // The scene lookup may hand back a manager destroyed since; its memory stays until unload.
    if (!canMove_ || !inputManager || inputManager->IsDestroyed()) return Vec3::Zero();
    Vec3 d = Vec3::Right() * (inputManager->Horizontal() * sensibility * velocity * deltaTime);
    if (std::fabs(currentPosition.x + d.x) < horizontalLimit) return d;
    return Vec3::Zero();
}

}  // namespace Brindle
