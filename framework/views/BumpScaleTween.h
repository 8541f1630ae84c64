#pragma once
// A springy bump of an object's scale, started by Play() (bound in the scene to a button or
// a state listener). The scale swings out by bumpScale, oscillates around the scale it had
// when Play() was called and is put back exactly there; then onCompleted is invoked. onStarted
// is invoked when the bump starts, after its delay.
//
// Play() does not stop an earlier bump: a second call mid-swing starts a second bump whose
// rest scale is that mid-swing scale. Without a target the component bumps its own object.

#include "engine/math/Vector.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Brindle {

class BumpScaleTween : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Transform* target = nullptr;
    float time = 0;
    engine::Vec3 bumpScale;
    engine::Ease ease = engine::Ease::OutQuad;
    float delay = 0;
    engine::BindableEvent<> onCompleted;
    engine::BindableEvent<> onStarted;

    void Play();

private:
    // A bump under way: where its scale goes back to. Kept here, not in the completion
    // callback, so that starting a bump does not allocate; a slot is free again once its tween
    // is gone (finished or killed).
    struct Bump {
        engine::Transform* bumped = nullptr;
        engine::Vec3 rest;
        engine::Tween tween;
    };
    std::vector<Bump> bumps_;
};

}  // namespace Brindle
