#pragma once
// Runs the object forward along the world's +z. The speed follows a ramp timeToMaxVelocity
// (maxVelocity / acceleration) seconds long: while accelerating, each step uses
// accelerationCurve(ramp position) x maxVelocity and then moves up the ramp by the step; while
// slowing down, slowdownCurve(ramp position) x maxVelocity, and the ramp runs back fifteen times
// faster. The ramp starts at 0 on start; switching the component off and on keeps its position.

#include "framework/movement/EasingCurve.h"
#include "framework/movement/IMotor.h"
#include "framework/movement/MovementComposition.h"

namespace Brindle {

class PhysicForwardMovement : public MovementComposition, public IMotor {
public:
    // How much faster the ramp runs back than up.
    static constexpr float kSlowdownRate = 15;

    // Set in the scene.
    float maxVelocity = 30;
    float acceleration = 10;
    EasingCurve accelerationCurve;
    EasingCurve slowdownCurve;
    // Running state.
    float currentVelocity = 0;
    float timeToMaxVelocity = 0;
    float accelerationTime = 0;

    float MaxVelocity() const override { return maxVelocity; }
    // Also resets the ramp length to the new value / acceleration.
    void SetMaxVelocity(float value) override;
    float Acceleration() const { return acceleration; }
    // Stores at most maxVelocity; the ramp length stays as it was until start or SetMaxVelocity.
    void SetAcceleration(float value);
    float CurrentVelocity() const { return currentVelocity; }
    bool Accelerating() const { return accelerating_; }
    void SetAccelerating(bool value) { accelerating_ = value; }
    // timeToMaxVelocity = maxVelocity / acceleration.
    void SetMaxTimeVelocity();

    // The forward displacement for a step of `deltaTime` seconds; the position is not used.
    engine::Vec3 Process(float deltaTime, engine::Vec3 currentPosition) override;

    void OnStart() override;

private:
    bool accelerating_ = true;
};

}  // namespace Brindle
