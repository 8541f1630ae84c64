#pragma once
// Marks a level template or a slice of a chained level; `edge` is where the next slice begins.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine { class Transform; }

namespace Brindle {

class LevelSlice : public engine::Behaviour {
public:
    // Without one the slice's own origin is its edge, so a chain stacks such slices in place.
    engine::Transform* edge = nullptr;

    // World position of `edge`.
    engine::Vec3 Edge() const;
    // The z of Edge().
    float Witdh() const { return Edge().z; }
};

}  // namespace Brindle
