#pragma once
// Base of the interface elements that draw: Image and Text. A graphic draws into its object's
// RectTransform rectangle (added on creation when missing) and, when `raycastTarget` is set,
// takes the pointer over that rectangle so the game below does not get it.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderDevice;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // A copy drawn first, offset by `shadowOffset` canvas units; transparent: no shadow.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0, -6};

    void OnCreate() override;
    RectTransform* GetRectTransform() const;

    // The colour drawn: `color` times the tint of the Selectable that targets this graphic.
    Color DrawColor() const;
    void SetTint(Color tint) { tint_ = tint; }

    // Draws into the rectangle of the last layout. Called by the UiSystem inside a frame.
    virtual void Draw(RenderDevice& device) = 0;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
