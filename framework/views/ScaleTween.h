#pragma once
// Scales an object when Play() is called (bound in the scene): to `scale`, or with `from`
// set, starting at `scale` at once and growing or shrinking back to the scale it had when
// Play() was called. onStarted is invoked when the animation starts (after its delay) and
// onCompleted when it ends.
//
// Play() does not stop an earlier animation: a second call starts a second tween on the same
// object. Without a target the component scales its own object.

#include "engine/math/Vector.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace Brindle {

class ScaleTween : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Transform* target = nullptr;
    float time = 0;
    bool from = false;
    engine::Vec3 scale;
    engine::Ease ease = engine::Ease::OutQuad;
    float delay = 0;
    engine::BindableEvent<> onCompleted;
    engine::BindableEvent<> onStarted;

    void Play();
};

}  // namespace Brindle
