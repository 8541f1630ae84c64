#pragma once
// Something that drives an object forward at up to a top speed (units per second) that other
// behaviours may tune, such as the level-based speed-up.

namespace Brindle {

class IMotor {
public:
    virtual ~IMotor() = default;
    virtual float MaxVelocity() const = 0;
    virtual void SetMaxVelocity(float value) = 0;
};

}  // namespace Brindle
