#include "game/player/SkinComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"

namespace Brindle::Puffgrove {

void RegisterSkinComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterSkinData>("CharacterSkinData")
        .Field("partColors", &CharacterSkinData::partColors)
        .Field("hiddenParts", &CharacterSkinData::hiddenParts);
    registry.Register<CharacterSkin>("CharacterSkin")
        .Field("skinData", &CharacterSkin::skinData)
        .Requires<Brindle::AnimatorController>();
    registry.Register<PickCharacterButton>("PickCharacterButton")
        .Field("skin", &PickCharacterButton::skin)
        .Requires<engine::Button>();
}

}  // namespace Brindle::Puffgrove
