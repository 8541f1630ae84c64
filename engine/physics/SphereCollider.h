#pragma once
// A ball collider; the radius grows with the object's largest scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    ShapeDesc Describe() const override;
};

}  // namespace engine
