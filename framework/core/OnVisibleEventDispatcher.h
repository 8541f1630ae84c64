#pragma once
// Raises `action` the first time its object's renderer is seen by the camera, never again.
// The object must carry a MeshRenderer.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace Brindle {

class OnVisibleEventDispatcher : public engine::Behaviour {
public:
    engine::BindableEvent<> action;
    bool activated = false;

    void OnBecameVisible() override;
};

}  // namespace Brindle
