/*
 * Shows or hides one object depending on whether the stored skin ID equals the hash of a button's
 * skin. Enabling the component and a press of a pick button both end in Refresh, which asks the
 * config service again, so no picked state is kept here.
 */
#include "game/player/SkinPickMark.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/UserConfigService.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"

namespace Brindle::Puffgrove {

void SkinPickMark::OnCreate() {
    if (!button) button = GetComponent<PickCharacterButton>();
    // Added after the player controller's handler, which stores the pick first.
    PickCharacterButton::OnPress.Add(this, &SkinPickMark::OnPressHandler);
}

void SkinPickMark::OnDestroy() { PickCharacterButton::OnPress.Remove(this, &SkinPickMark::OnPressHandler); }

void SkinPickMark::OnEnable() { Refresh(); }

bool SkinPickMark::IsPicked() const {
    // Without a button or a skin there is nothing to match, so the mark stays hidden.
    if (!button || !button->skin) return false;
    return ServiceContainer::Instance().GetSingle<UserConfigService>().SelectedSkinID() == button->skin->GetHashCode();
}

void SkinPickMark::OnPressHandler(PickCharacterButton*, CharacterSkinData*) { Refresh(); }

void SkinPickMark::Refresh() {
    if (selected) selected->SetActive(IsPicked());
}

}  // namespace Brindle::Puffgrove
