#pragma once
// The level label: on creation it shows "Level " and the stored level number ("Level 3").

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Brindle {

class LevelDisplayerView : public engine::Behaviour {
public:
    static constexpr const char* kPrefix = "Level ";

    // Set in the scene.
    engine::Text* textRenderer = nullptr;

    void OnCreate() override;
};

}  // namespace Brindle
