#pragma once
// Small numeric and screen conveniences.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine { class Camera; }

namespace Brindle {

class Utils {
public:
    // min <= value <= max, both ends included.
    static constexpr bool IsBetween(float value, float min, float max) { return min <= value && value <= max; }
    // Casts from `camera` through a screen point (pixels, origin bottom-left), unlimited in
    // length, against the layers in `layerMask`; fills `hit` with the nearest hit.
    static bool TryGetPoint(engine::RaycastHit& hit, engine::Vec2 screenPosition, uint32_t layerMask,
                            const engine::Camera& camera);
};

}  // namespace Brindle
