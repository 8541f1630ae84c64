#pragma once
// Ties the player character to the level flow:
// - on start it dresses the player in the stored skin, or hides the player on level 1 and
//   while no skin has been chosen, so the first level always opens with a pick;
// - a pick (PickCharacterButton::OnPress) is stored at once, applied and shows the player;
// - on WIN or GAME_OVER it freezes the player (drain and pending stop notice cancelled,
//   joystick off), turns it to face world back lockToCameraDelay real seconds later, and plays
//   the end animation: victoryAnimation on WIN, gameOverAnimation on GAME_OVER unless the
//   player has fallen (the fall stays). The mover is switched off before the end animation so
//   that its idle/running rule does not replace it on the next frame; with no animation named
//   for the state the mover is left on and the character idles.
//
// Starts after the LevelCreator (execution order), which places and shows the player in its
// own start step. Without a player set in the scene it does nothing; without a game state
// manager set it uses the scene's.

#include <string>

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {
class GameStateManager;
class LevelService;
class UserConfigService;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class CharacterSkinData;
class PickCharacterButton;
class Player;

class PlayerController : public engine::Behaviour {
public:
    // After LevelCreator (-100), before behaviours of default order.
    static constexpr int kExecutionOrder = -90;

    // Set in the scene.
    float lockToCameraDelay = 0.2f;  // real seconds from the level end to the turn
    Player* player = nullptr;
    std::string victoryAnimation;
    std::string gameOverAnimation;
    Brindle::GameStateManager* gameStateManager = nullptr;
    // Services, taken on creation.
    Brindle::UserConfigService* userConfigService = nullptr;
    Brindle::LevelService* levelService = nullptr;

    // True from start while the player is hidden until a skin is picked (level 1, or nothing
    // stored yet); a pick ends it. Play cannot begin before then: there is no one to play.
    bool AwaitingPick() const { return awaitingPick_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void LoadPlayerSkin();
    void PressButtonHandler(PickCharacterButton* sender, CharacterSkinData* skin);
    void GameStateHandler(Brindle::GameState state);
    void LockToCamera();

    bool awaitingPick_ = false;
};

}  // namespace Brindle::Puffgrove
