#pragma once
// The short scale bump a number view gives when its number changes: any tween still running
// on the view's transform first jumps to its end (so a bump under way completes at once and
// only the newest plays), then the local scale is punched by (amountPush, amountPush, 0) for
// `animationTime` seconds of game time, 10 swings, full elasticity, settling on its rest scale.

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Brindle {

engine::Tween BumpNumber(engine::Transform& view, float amountPush, float animationTime);

}  // namespace Brindle
