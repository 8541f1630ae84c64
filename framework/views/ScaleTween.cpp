/*
 * Builds one scale tween per Play call and forwards its start and end to bindable events.
 */
#include "framework/views/ScaleTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Brindle {

void ScaleTween::Play() {
    engine::Transform& scaled = target ? *target : GetTransform();
    // Linked to this component even when another object is scaled, because the callbacks capture
    // this.
    engine::Tween tween = engine::Tween::Scale(scaled, scale, time)
                              .SetEase(ease)
                              .SetDelay(delay)
                              .SetLink(*this)
                              .OnStart([this] { onStarted.Invoke(); })
                              .OnComplete([this] { onCompleted.Invoke(); });
    if (from) tween.From();
}

}  // namespace Brindle
