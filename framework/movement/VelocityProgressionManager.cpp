/*
 * Fetches the level service on creation, then adjusts the motor once on start, provided one is
 * set.
 */
#include "framework/movement/VelocityProgressionManager.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "framework/movement/IMotor.h"

namespace Brindle {

void VelocityProgressionManager::OnCreate() { levelService = &ServiceContainer::Instance().GetSingle<LevelService>(); }

void VelocityProgressionManager::OnStart() {
    if (motor) SetVelocity();
}

void VelocityProgressionManager::SetVelocity() {
    if (!motor || motor->IsDestroyed() || !levelService) return;
    IMotor* target = motor->GetComponent<IMotor>();
    if (!target) return;
    // Read from the motor on every call, so a second call would interpolate from the already
    // adjusted speed.
    float m = target->MaxVelocity();
    float t = levelPlatau > 0 ? static_cast<float>(levelService->CurrentLevel()) / static_cast<float>(levelPlatau) : 1;
    t = std::clamp(t, 0.0f, 1.0f);
    // With m = 10 and the default fields, level 15 gives t = 0.5 and a top speed of 20.
    target->SetMaxVelocity(m + (maxVelocty - m) * t);
}

}  // namespace Brindle
