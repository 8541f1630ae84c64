/*
 * Passes the capsule's dimensions and axis on unscaled; clamping and scaling happen later, in
 * PhysicsCollider::UpdateSolid.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc s;
    s.kind = ShapeKind::CAPSULE;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace engine
