/*
 * Turns a position on a time ramp into a forward speed and returns the displacement for one step.
 */
#include "framework/movement/PhysicForwardMovement.h"

#include <algorithm>

namespace Brindle {

using engine::Vec3;

void PhysicForwardMovement::SetMaxVelocity(float value) {
    maxVelocity = value;
    SetMaxTimeVelocity();
}

// A request of 50 against a maxVelocity of 30 stores 30, which makes a one-second ramp once
// SetMaxTimeVelocity runs.
void PhysicForwardMovement::SetAcceleration(float value) { acceleration = std::min(value, maxVelocity); }

void PhysicForwardMovement::SetMaxTimeVelocity() { timeToMaxVelocity = maxVelocity / acceleration; }

void PhysicForwardMovement::OnStart() {
    SetMaxTimeVelocity();
    accelerationTime = 0;
}

Vec3 PhysicForwardMovement::Process(float deltaTime, Vec3) {
    // A ramp of no length (or none that makes sense: zero or negative acceleration) is already
    // at its top.
    bool hasRamp = timeToMaxVelocity > 0;
    float f = hasRamp ? accelerationTime / timeToMaxVelocity : 1;
    if (accelerating_) {
        // Read before the ramp advances, so with the default curve the first step from rest moves
        // nothing.
        currentVelocity = accelerationCurve.Evaluate(f) * maxVelocity;
        accelerationTime = hasRamp ? std::min(accelerationTime + deltaTime, timeToMaxVelocity) : 0;
    } else {
        currentVelocity = slowdownCurve.Evaluate(f) * maxVelocity;
        // A 0.02 s step takes 0.3 s off the ramp, so a full 3 s ramp empties in ten steps.
        accelerationTime = std::max(accelerationTime - kSlowdownRate * deltaTime, 0.0f);
    }
    return Vec3::Forward() * (currentVelocity * deltaTime);
}

}  // namespace Brindle
