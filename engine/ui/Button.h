#pragma once
// A tappable control: a release over the button that was pressed is a click, which raises
// `onClick` (bound calls from content first, then listeners added in code). Other components
// on the button's object get OnPointerDown / OnPointerUp / OnPointerClick as well, only while
// the button is interactable.

#include "engine/scene/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    BindableEvent<> onClick;

    Button() { pressedScale = 0.94f; }

    // A click from code (tests, the autopilot): raises onClick when interactable.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
