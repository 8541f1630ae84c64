#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerHandler(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      normalColor(other.normalColor),
      pressedColor(other.pressedColor),
      disabledColor(other.disabledColor),
      pressedScale(other.pressedScale) {}

void Selectable::OnCreate() {
    if (!GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
}

void Selectable::OnDisable() {
    if (pressed_) {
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
