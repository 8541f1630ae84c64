#pragma once
// An on-screen stick. Its own rectangle is the touch area (it takes the pointer there without
// needing a graphic); a press anywhere in it puts the `background` ring under the finger (when
// `floating`), and the `handle` knob follows the finger within `handleRange` ring radii.
// Direction() is the knob's offset in ring radii: each axis in -1..1, length at most 1, and
// zero while shorter than `deadZone`. On release the knob and ring go back to rest and the
// direction to zero.
//
// The ring's radius is half the shorter side of the background rectangle (of the joystick's
// own rectangle without a background). The knob should be a child of the ring, anchored at its
// centre.

#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Joystick : public Selectable {
public:
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    float handleRange = 1.0f;
    float deadZone = 0.1f;
    bool floating = true;

    Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    // The deflection as the finger gives it, before the dead zone.
    Vec2 RawInput() const { return input_; }
    bool IsHeld() const { return IsPressed(); }

    // Tests and the autopilot: holds the stick at `direction` (clamped to length 1) until the
    // next press on it ends.
    void SetDirection(Vec2 direction);

    bool CatchesPointerWithoutGraphic() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;
    void OnPressEnded() override;

private:
    void Follow(Vec2 pixel);
    void PlaceHandle();
    float Radius() const;

    Vec2 input_{};
    Vec2 restPosition_{};
};

}  // namespace engine
