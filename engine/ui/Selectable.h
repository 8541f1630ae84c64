#pragma once
// Base of the interface controls that take the pointer: Button, Slider, Joystick. While not
// interactable (or disabled) the control's object gets no pointer notifications at all, but it
// still takes the pointer, so a greyed-out button never lets a tap through to the game.
//
// The control tints its target graphic (the Graphic on its own object unless set) by state
// and may shrink a little while pressed, which is what makes a tap feel answered.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.84f, 0.84f, 0.84f, 1.0f};
    Color disabledColor{0.80f, 0.80f, 0.80f, 0.55f};
    float pressedScale = 1.0f;  // scale of the object's drawing while pressed

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Between a press that this control took and its release.
    bool IsPressed() const { return pressed_; }

    Graphic* TargetGraphic() const;
    Color CurrentTint() const;
    float VisualScale() const { return pressed_ && IsInteractable() ? pressedScale : 1.0f; }

    // A control with an area of its own takes the pointer over its rectangle without a
    // graphic (the joystick's touch area).
    virtual bool CatchesPointerWithoutGraphic() const { return false; }
    // Every frame the pointer is held after a press this control took, while interactable.
    virtual void OnPointerDrag(const PointerEventData&) {}
    // The press this control took is over: released, or the control went away or was switched
    // off meanwhile. Always called, interactable or not.
    virtual void OnPressEnded() {}

    void OnCreate() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
