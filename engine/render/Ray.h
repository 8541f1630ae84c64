#pragma once
// A half-line in world space, as a camera casts through a screen point.

#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
