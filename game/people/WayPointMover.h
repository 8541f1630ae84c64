#pragma once
// Walks its object along `wayPoints` and back to where it stood, forever: one looping sequence
// of legs, each a walk at `speed` while turning to face the next point over half a second,
// then `delayBetweenPoints` seconds standing idle. "Walking" and Idle are played through the
// first AnimatorController on the object or its active children, if there is one.
//
// The patrol is built from the points' positions at the moment Move() runs; moving the points
// later changes nothing. Move() does not stop a patrol under way: a second call starts another
// one alongside it, and `seq` then holds only the newest. A non-positive `speed` cannot walk a
// leg, so Move() refuses to build a patrol with one; a missing (null) point is skipped.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"

namespace Brindle::Puffgrove {

class WayPointMover : public engine::Behaviour {
public:
    static constexpr const char* kWalkingState = "Walking";
    // Seconds the turn toward each point takes; every leg lasts at least this long.
    static constexpr float kTurnSeconds = 0.5f;

    // Set in the scene.
    std::vector<engine::Transform*> wayPoints;
    float speed = 1;  // units per second
    float delayBetweenPoints = 0;  // seconds

    // Run time: the patrol built by the latest Move().
    engine::Sequence seq;

    // Builds and starts the patrol; nothing happens without points.
    void Move();
    // Kills the latest patrol where it stands, without completing it: the figure stays put in
    // its current animation.
    void Stop();

    void OnStart() override;
};

}  // namespace Brindle::Puffgrove
