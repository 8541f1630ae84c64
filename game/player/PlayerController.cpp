/*
 * Carries the picked skin and the end of the level over to the player. OnCreate must run first: it
 * fetches the two services that the skin code later uses without a null check, and subscribes to
 * the picks and the game state. From then on the handlers drive everything, and awaitingPick_, set
 * when the player is hidden at start, is cleared by the next pick.
 */
#include "game/player/PlayerController.h"

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "framework/levels/UserConfigService.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterJoystickController.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void PlayerController::OnCreate() {
    auto& services = ServiceContainer::Instance();
    if (!gameStateManager) gameStateManager = services.GetFromScene<GameStateManager>();
    if (gameStateManager) gameStateManager->onChangeGameState.AddListener(this, &PlayerController::GameStateHandler);
    userConfigService = &services.GetSingle<UserConfigService>();
    levelService = &services.GetSingle<LevelService>();
    // OnPress is static and outlives this controller, so OnDestroy has to take the handler off
    // again.
    PickCharacterButton::OnPress.Add(this, &PlayerController::PressButtonHandler);
}

void PlayerController::OnStart() { LoadPlayerSkin(); }

void PlayerController::OnDestroy() {
    PickCharacterButton::OnPress.Remove(this, &PlayerController::PressButtonHandler);
    if (gameStateManager && !gameStateManager->IsDestroyed())
        gameStateManager->onChangeGameState.RemoveListener(this, &PlayerController::GameStateHandler);
}

void PlayerController::LoadPlayerSkin() {
    if (!player) return;
    int skin = userConfigService->SelectedSkinID();
    // Zero stands for no stored skin. A stored 7 on level 2 goes straight to SetSkin(7); the same
    // 7 on level 1 still hides the player.
    if (skin == 0 || levelService->CurrentLevel() == 1) {
        player->Object().SetActive(false);
        awaitingPick_ = true;
        return;
    }
    player->SetSkin(skin);
}

void PlayerController::PressButtonHandler(PickCharacterButton*, CharacterSkinData* skin) {
    if (!skin) return;
    // Stored before the player check, so a pick is kept even where no player is set.
    userConfigService->SetSelectedSkinID(skin->GetHashCode());
    if (!player) return;
    awaitingPick_ = false;
    // Shown first: a player hidden since the scene loaded finds its skins when it is first
    // activated, and only then can one of them be chosen.
    player->Object().SetActive(true);
    player->SetSkin(*skin);
}

void PlayerController::GameStateHandler(GameState state) {
    if (state != GameState::WIN && state != GameState::GAME_OVER) return;
    if (!player) return;
    // A drain left running would reach zero and call StopFart, which switches the mover and the
    // steering back on.
    player->StopAllTween();
    if (CharacterJoystickController* steering = player->CharacterController()) steering->SetEnabled(false);
    // Scheduled before the fallen check below, so a fallen player is turned as well. The link ties
    // the call to this controller, whose pointer it captures.
    engine::Tween::DelayedCall(lockToCameraDelay, [this] { LockToCamera(); }).SetLink(*this);
    if (state == GameState::GAME_OVER && player->Fallen()) return;
    const std::string& animation = state == GameState::WIN ? victoryAnimation : gameOverAnimation;
    CharacterMover* mover = player->CharacterMover();
    if (animation.empty() || !mover) return;
    mover->SetEnabled(false);
    if (Brindle::AnimatorController* animator = mover->AnimatorController()) animator->SetState(animation);
}

void PlayerController::LockToCamera() {
    // The player was there when the turn was scheduled but may have been destroyed during the
    // delay.
    if (player->IsDestroyed()) return;
    player->GetTransform().SetRotation(engine::Quat::LookRotation(engine::Vec3::Back(), engine::Vec3::Up()));
}

}  // namespace Brindle::Puffgrove
