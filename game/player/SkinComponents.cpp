/*
 * Describes the skin data, the skins on the player, the pick buttons and the controller that
 * applies a pick to the content registry. Skins are matched by the hash of their
 * CharacterSkinData: a pick stores that hash, and Player::SetSkin compares it with each skin's
 * own.
 */
#include "game/player/SkinComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/core/GameStateManager.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/SkinPickMark.h"

namespace Brindle::Puffgrove {

void RegisterSkinComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterSkinData>("CharacterSkinData")
        .Field("partColors", &CharacterSkinData::partColors)
        .Field("hiddenParts", &CharacterSkinData::hiddenParts);
    // The animator is required because SetSkin hands the matching skin's animator to the mover.
    registry.Register<CharacterSkin>("CharacterSkin")
        .Field("skinData", &CharacterSkin::skinData)
        .Requires<Brindle::AnimatorController>();
    registry.Register<SkinPickMark>("SkinPickMark")
        .Field("button", &SkinPickMark::button)
        .Field("selected", &SkinPickMark::selected);
    // A skin left unset is tolerated: PlayerController ignores a press that brings null.
    registry.Register<PickCharacterButton>("PickCharacterButton")
        .Field("skin", &PickCharacterButton::skin)
        .Requires<engine::Button>();
    // The two services are not fields, as OnCreate takes them from the service container.
    registry.Register<PlayerController>("PlayerController")
        .Field("lockToCameraDelay", &PlayerController::lockToCameraDelay)
        .Field("player", &PlayerController::player)
        .Field("victoryAnimation", &PlayerController::victoryAnimation)
        .Field("gameOverAnimation", &PlayerController::gameOverAnimation)
        .Field("gameStateManager", &PlayerController::gameStateManager);
}

}  // namespace Brindle::Puffgrove
