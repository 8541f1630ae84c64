#include "framework/views/BumpScaleTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Brindle {

void BumpScaleTween::Play() {
    engine::Transform& bumped = target ? *target : GetTransform();
    engine::Vec3 rest = bumped.LocalScale();
    engine::Tween::PunchScale(bumped, bumpScale, time, 10, 1)
        .SetEase(ease)
        .SetDelay(delay)
        .SetLink(*this)
        .OnStart([this] { onStarted.Invoke(); })
        .OnComplete([this, &bumped, rest] {
            // An eased punch may settle a hair off its rest value; the bump promises the exact one.
            bumped.SetLocalScale(rest);
            onCompleted.Invoke();
        });
}

}  // namespace Brindle
