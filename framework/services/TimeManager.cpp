/*
 * Sets the normal speed on creation and switches to slow motion and back, with isActive telling
 * whether a scaled step must be undone.
 */
#include "framework/services/TimeManager.h"

#include "engine/time/Time.h"

namespace Brindle {

void TimeManager::OnCreate() {
    engine::Time::SetTimeScale(timeScale);
    originalFixedDeltaTimeScale = engine::Time::FixedDeltaTime();
    originalTimeScale = timeScale;
}

void TimeManager::ActiveSlowMotion() {
    isActive = true;
    engine::Time::SetTimeScale(slowdownFactor);
    // Scaled from the recorded step, so repeated calls do not compound: 0.02 at factor 0.5 gives
    // 0.01 each time.
    engine::Time::SetFixedDeltaTime(slowdownFactor * originalFixedDeltaTimeScale);
}

void TimeManager::StopSlowMotion() {
    if (!isActive) return;
    isActive = false;
    engine::Time::SetFixedDeltaTime(originalFixedDeltaTimeScale);
    engine::Time::SetTimeScale(originalTimeScale);
}

void TimeManager::OnDestroy() {
    if (isActive) engine::Time::SetFixedDeltaTime(originalFixedDeltaTimeScale);
}

}  // namespace Brindle
