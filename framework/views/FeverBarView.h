#pragma once
// A fever bar that is seen only while it holds something. On start its object is hidden and the
// bar emptied (maximum 1, value 0), and the fill's colour is recorded. SetValue sets the bar
// (kept within 0..1 by the slider) and shows the bar's object while the value is above 0, hides
// it otherwise; a view on the bar's own object therefore shows and hides itself. Special mode paints
// the fill in specialModeColor until it is switched off again.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace Brindle {

class FeverBarView : public engine::Behaviour {
public:
    // The two looks of the fill.
    enum class FeverBarMode { DEACTIVE = 0, ACTIVE = 1 };

    // Set in the scene.
    engine::Slider* bar = nullptr;
    // Special mode.
    engine::Image* barImage = nullptr;
    engine::Color specialModeColor = engine::Color::White();
    // The fill's colour on start.
    engine::Color orignalColor = engine::Color::White();

    void SetValue(float value);
    void ActiveSpecialMode();
    void DeactiveSpecialMode();

    void OnStart() override;
};

}  // namespace Brindle
