#pragma once
// A box collider: `size` along the object's axes, centred on `center`, both scaled by the object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

protected:
    ShapeDesc Describe() const override;
};

}  // namespace engine
