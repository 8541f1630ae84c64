/*
 * Starts a routine per call that waits, slows time, waits again and restores it. The manager is
 * looked up anew at both ends, since it may be gone after a wait.
 */
#include "framework/services/SlowMotionAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/TimeManager.h"

namespace Brindle {

namespace {

TimeManager* SceneTimeManager() {
    TimeManager* manager = ServiceContainer::Instance().GetFromScene<TimeManager>();
    return manager && !manager->IsDestroyed() ? manager : nullptr;
}

}  // namespace

void SlowMotionAction::Execute() { StartRoutine(StartSlowMotion()); }

engine::Routine SlowMotionAction::StartSlowMotion() {
    co_await engine::WaitSeconds{delayToStart};
    if (TimeManager* manager = SceneTimeManager()) manager->ActiveSlowMotion();
    // Real time keeps the length fixed: at half speed, 2 scaled seconds would last 4.
    co_await engine::WaitRealSeconds{slowTime};
    if (TimeManager* manager = SceneTimeManager()) manager->StopSlowMotion();
    co_await engine::NextFrame{};
}

}  // namespace Brindle
