#pragma once
// A line drawn twice, as itself and as a wider outline behind it: both renderers always hold the
// same points. Points are added one at a time at the end: SetPosition at the current count (or
// beyond) grows both lines by exactly one point, so an index more than one past the end lies
// outside the line and is not set. Renderers left unset are skipped.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace Brindle {

class OutlinedLine : public engine::Behaviour {
public:
    // Set in the scene.
    engine::LineRenderer* line = nullptr;
    engine::LineRenderer* outline = nullptr;

    // Both lines lose every point.
    void Reset();
    void SetPosition(int index, engine::Vec3 position);
};

}  // namespace Brindle
