#pragma once
// Something that moves a player-like object: where it is, which way it faces, and how it is
// told to move and turn. What Move's argument means is up to each kind (a displacement for the
// character controller, a target position for the rigid body).

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Brindle {

class MovementController : public engine::Behaviour {
public:
    virtual engine::Vec3 Postion() const = 0;
    virtual engine::Quat Rotation() const = 0;
    virtual void Move(engine::Vec3 movement) = 0;
    virtual void Rotate(engine::Quat rotation) = 0;

protected:
    MovementController() = default;
};

}  // namespace Brindle
