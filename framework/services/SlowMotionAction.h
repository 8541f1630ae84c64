#pragma once
// Execute(), bound to a scene event, waits `delayToStart` seconds of game time, slows time
// through the scene's TimeManager for `slowTime` seconds of real time, so the stretch lasts the
// same on the clock whatever the slowdown, then restores normal speed and ends a frame later.
//
// Every call starts another routine. Overlapping routines share the one manager: the first to
// finish restores normal speed, and a later one's stop then finds nothing to undo. A routine
// ends with this component (destroyed or its object deactivated); one that ends during the slow
// stretch leaves time slowed. Does nothing at either end in a scene without a TimeManager.

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace Brindle {

class SlowMotionAction : public engine::Behaviour {
public:
    float delayToStart = 0;  // seconds of scaled game time
    float slowTime = 0;      // seconds of real time

    void Execute();

private:
    engine::Routine StartSlowMotion();
};

}  // namespace Brindle
