#pragma once
// A multiplier gate on a trigger volume. On start its 3D label reads "<multipler>x". When a
// collider tagged "Player" enters, the scene's ScoreManager takes this gate's multiplier as it
// is (no clamp), so the last gate passed decides it; a gate with winOnTouch then sets the
// scene's GameStateManager to WIN (which announces nothing if the level is already won). Other
// colliders are ignored.

#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
}

namespace Brindle::StackDraw {

class Multipler : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    // Set in the scene.
    int multipler = 0;
    engine::TextMesh* multiplierText = nullptr;
    bool winOnTouch = false;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Brindle::StackDraw
