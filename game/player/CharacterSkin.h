#pragma once
// One look of the player character: a child object of the player carrying its own model and
// its own AnimatorController. The player shows the skins whose data matches the chosen
// identity number and hides the others (Player::SetSkin).
//
// On creation the skin applies its data's recolouring and hidden parts to its own model
// (see CharacterSkinData); a skin without data, or data without either, leaves the model as
// the scene built it.

#include "engine/scene/Component.h"

namespace Brindle {
class AnimatorController;
}

namespace Brindle::Puffgrove {

class CharacterSkinData;

class CharacterSkin : public engine::Behaviour {
public:
    // Set in the scene.
    CharacterSkinData* skinData = nullptr;

    CharacterSkinData* SkinData() const { return skinData; }
    // The AnimatorController on this skin's own object, looked up on each call.
    Brindle::AnimatorController* AnimatorController() const;

    void OnCreate() override;

private:
    void Paint();
};

}  // namespace Brindle::Puffgrove
