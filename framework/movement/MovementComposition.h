#pragma once
// One contribution to a physics step's movement (forward run, side steer, ...); a mover sums
// the contributions of its pieces.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Brindle {

class MovementComposition : public engine::Behaviour {
public:
    // This piece's share of the movement for a step of `deltaTime` seconds from `currentPosition`.
    virtual engine::Vec3 Process(float deltaTime, engine::Vec3 currentPosition) = 0;

protected:
    MovementComposition() = default;
};

}  // namespace Brindle
