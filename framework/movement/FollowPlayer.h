#pragma once
// Drifts toward a target plus an offset every physics step (a follow camera). On each axis
// whose flag is off the goal is the offset alone. The way there is a spherical interpolation
// of the two positions as vectors from the world origin (direction and length each eased), by
// smoothSpeed x the physics step, at most all the way.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Brindle {

class FollowPlayer : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    engine::Vec3 offset;
    float smoothSpeed = 5;
    bool folowX = true;
    bool folowZ = true;
    bool folowY = true;

    engine::Transform* Target() const { return target; }
    void SetTarget(engine::Transform* t) { target = t; }
    engine::Vec3 Offset() const { return offset; }
    void SetOffset(engine::Vec3 o) { offset = o; }

    void OnPhysicsStep() override;

    // Spherical interpolation of two vectors: direction turned by the share t of the angle
    // between them, length eased linearly.
    static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);
};

}  // namespace Brindle
