#pragma once
// Scrolls a material's main texture ("_MainTex") along u: every frame the offset grows by
// velocity x the frame time (scaled game time), without wrapping. The material is a shared
// asset, so every renderer using it scrolls together.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace Brindle {

class TextureOffsetMoving : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Material* material = nullptr;
    float velocity = 0;  // texture widths per second
    engine::Vec2 offset{0, 0};

    void OnFrame() override;
};

}  // namespace Brindle
