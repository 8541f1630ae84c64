/*
 * Ties Press to the button's click from creation to destruction, so a click sends out whatever
 * skin is set at that moment.
 */
#include "game/player/PickCharacterButton.h"

#include "engine/ui/Button.h"

namespace Brindle::Puffgrove {

void PickCharacterButton::OnCreate() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.AddListener(this, &PickCharacterButton::Press);
}

void PickCharacterButton::OnDestroy() {
    // The button may be destroyed before this component, so its listener list is touched only
    // while it lives.
    if (button && !button->IsDestroyed()) button->onClick.RemoveListener(this, &PickCharacterButton::Press);
}

void PickCharacterButton::Press() { OnPress.Raise(this, skin); }

}  // namespace Brindle::Puffgrove
