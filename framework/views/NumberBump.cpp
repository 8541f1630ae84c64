/*
 * Completes running tweens on a transform before punching its scale, so quick repeats do not build
 * up.
 */
#include "framework/views/NumberBump.h"

#include "engine/scene/Transform.h"

namespace Brindle {

engine::Tween BumpNumber(engine::Transform& view, float amountPush, float animationTime) {
    engine::Tween::Kill(&view, true);
    return engine::Tween::PunchScale(view, {amountPush, amountPush, 0}, animationTime, 10, 1);
}

}  // namespace Brindle
