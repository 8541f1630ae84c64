/*
 * Reports the ball as a shape description, with the radius still unscaled.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc s;
    s.kind = ShapeKind::SPHERE;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine
