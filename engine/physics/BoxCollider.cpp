/*
 * Passes the box's centre and size on unscaled; scaling happens later.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc s;
    s.kind = ShapeKind::BOX;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace engine
