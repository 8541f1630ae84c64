#pragma once
// Owns the engine's global time scale for a scene: sets the scene's normal speed on creation and
// switches between it and a slowed speed on request, scaling the physics step with it. Found with
// ServiceContainer::GetFromScene<TimeManager>().
//
// The time scale is process-wide and stays as set after the scene ends; the next scene's manager
// sets its own on creation. The physics step, by contrast, is put back to its recorded length when
// a manager is destroyed in slow motion, so a scene that ends slowed does not hand the next scene
// a scaled step as its normal one.

#include "engine/scene/Component.h"

namespace Brindle {

class TimeManager : public engine::Behaviour {
public:
    float timeScale = 1;         // the scene's normal speed
    float slowdownFactor = 0.5f;  // the speed during slow motion
    // Recorded on creation: the engine's physics step length then, and `timeScale`.
    float originalFixedDeltaTimeScale = 0;
    float originalTimeScale = 1;
    bool isActive = false;

    // Time scale slowdownFactor, physics step slowdownFactor x the recorded step; applies again
    // when already slowed. The engine keeps its step when the product is not above 0.
    void ActiveSlowMotion();
    // Back to the recorded step and normal speed; does nothing unless slowed.
    void StopSlowMotion();

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Brindle
