/*
 * Yields the chaining point in world space, whether or not `edge` is set.
 */
#include "framework/levels/LevelSlice.h"

#include "engine/scene/SceneObject.h"

namespace Brindle {

engine::Vec3 LevelSlice::Edge() const {
    return edge ? edge->Position() : GetTransform().Position();
}

}  // namespace Brindle
