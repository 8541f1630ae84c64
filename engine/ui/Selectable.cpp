/*
 * Supplies the state side of a control that can be pressed: it makes sure a RectTransform exists,
 * ends a press when the control is disabled, and picks the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::OnCreate() {
    if (!GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

void Selectable::OnDisable() {
    if (pressed_) {
        // Cleared before the hook runs, so IsPressed() is already false inside OnPressEnded().
        pressed_ = false;
        OnPressEnded();
    }
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

}  // namespace engine
