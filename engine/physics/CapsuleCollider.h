#pragma once
// A capsule collider along one of the object's axes (`direction`: 0 x, 1 y, 2 z). `height` runs
// end to end, caps included; a height below twice the radius makes it a ball.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    ShapeDesc Describe() const override;
};

}  // namespace engine
