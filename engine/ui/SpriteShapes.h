#pragma once
// Interface shapes drawn at load with smooth edges, so content needs no image files: white
// shapes on transparent for icons and markers, and two shaded ones ("bubble", a softly lit
// disc for round buttons and joystick knobs; "shade", a top-lit panel) whose grey tones the
// Image colour turns into a soft, rounded look.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class SpriteShapes {
public:
    static constexpr int kSize = 128;
    // The shape's texture, made once and shared; null for a name not in Names().
    static std::shared_ptr<Texture> Make(const std::string& name);
    // Sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
