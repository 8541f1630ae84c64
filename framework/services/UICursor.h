#pragma once
// A small marker under the finger while the screen is held: each frame the pointer is held the
// marker's object is shown at scale 0.2 on the pointer; in the frame it is released the marker
// moves to the release point at scale 0.3 and is hidden. Put the marker on an object of its
// own, not on this component's (hiding it would stop this component too).

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace Brindle {

class UICursor : public engine::Behaviour {
public:
    static constexpr float kHeldScale = 0.2f;
    static constexpr float kReleasedScale = 0.3f;

    // Set in the scene.
    engine::RectTransform* cursor = nullptr;

    void OnFrame() override;
};

}  // namespace Brindle
