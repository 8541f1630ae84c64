/*
 * Runs scale bumps that may overlap, each with its own slot holding the scale to restore.
 */
#include "framework/views/BumpScaleTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Brindle {

void BumpScaleTween::Play() {
    engine::Transform& bumped = target ? *target : GetTransform();
    // Takes the first slot whose tween has ended and grows the list only when all are busy: with 0
    // and 2 active, slot 1 is reused.
    size_t slot = 0;
    while (slot < bumps_.size() && bumps_[slot].tween.IsActive()) ++slot;
    if (slot == bumps_.size()) bumps_.emplace_back();
    const uint32_t index = static_cast<uint32_t>(slot);
    bumps_[slot] = {&bumped, bumped.LocalScale(), {}};
    bumps_[slot].tween = engine::Tween::PunchScale(bumped, bumpScale, time, 10, 1)
                             .SetEase(ease)
                             .SetDelay(delay)
                             .SetLink(*this)
                             .OnStart([this] { onStarted.Invoke(); })
                             .OnComplete([this, index] {
                                 // An eased punch may settle a hair off its rest value; the bump
                                 // promises the exact one.
                                 const Bump& bump = bumps_[index];
                                 bump.bumped->SetLocalScale(bump.rest);
                                 // Comes last because a listener may call Play(), which can grow
                                 // bumps_ and leave the reference above dangling.
                                 onCompleted.Invoke();
                             });
}

}  // namespace Brindle
