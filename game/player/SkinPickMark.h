#pragma once
// Marks the skin button of the current pick: `selected` (a ring, a tick) is shown while the
// stored skin (UserConfigService) is this button's skin and hidden otherwise. It looks when it
// is enabled and after every pick (PickCharacterButton::OnPress), which may store another skin.

#include "engine/scene/Component.h"

namespace engine { class SceneObject; }

namespace Brindle::Puffgrove {

class CharacterSkinData;
class PickCharacterButton;

class SkinPickMark : public engine::Behaviour {
public:
    // Set in the scene; `button` defaults to the one on this object.
    PickCharacterButton* button = nullptr;
    engine::SceneObject* selected = nullptr;

    // Whether this button's skin is the stored pick.
    bool IsPicked() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnPressHandler(PickCharacterButton* sender, CharacterSkinData* skin);
    void Refresh();
};

}  // namespace Brindle::Puffgrove
