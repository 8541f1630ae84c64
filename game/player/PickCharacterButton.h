#pragma once
// The interface button that picks one skin. Each click raises the class-wide OnPress with
// (this button, its skin); the player controller listens and applies and stores the pick.
// With nobody subscribed a click does nothing. Requires a Button on its object.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace Brindle::Puffgrove {

class CharacterSkinData;

class PickCharacterButton : public engine::Behaviour {
public:
    // Shared by every pick button; the skin may be null when the scene set none.
    static inline engine::Event<PickCharacterButton*, CharacterSkinData*> OnPress;

    // Set in the scene.
    CharacterSkinData* skin = nullptr;
    // The object's button, found on creation.
    engine::Button* button = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Press();
};

}  // namespace Brindle::Puffgrove
