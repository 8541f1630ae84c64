#pragma once
// Follows the primary pointer (left mouse button or first finger) and gives its movement as
// fractions of the screen: Delta is the movement over the last frame (0 on the frame of the
// touch and after release), DeltaSinceStartTouch the way from where the touch began. Other code
// finds it with ServiceContainer::GetFromScene.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Brindle {

class TouchInputManager : public engine::Behaviour {
public:
    // Screen pixels; zero until the first touch.
    engine::Vec2 startMousePosition;
    engine::Vec2 currentMousePosition;
    engine::Vec2 lastMousePosition;

    engine::Vec2 Delta() const { return ToScreenPosition(currentMousePosition - lastMousePosition); }
    float Horizontal() const { return Delta().x; }
    float Vertical() const { return Delta().y; }
    engine::Vec2 Direction() const { return Delta().Normalized(); }
    engine::Vec3 DeltaSinceStartTouch() const;

    // Pixels to fractions of the screen's width and height.
    static engine::Vec2 ToScreenPosition(engine::Vec2 pixels);

    void OnFrame() override;
};

}  // namespace Brindle
