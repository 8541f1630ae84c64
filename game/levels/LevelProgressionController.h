#pragma once
// Counts the attempts at a level and starts a retry by itself: each READY adds one to
// LevelProgressionService::LevelPlays, and from the second attempt on PLAYING is requested at
// the end of that frame (LazyStartLevel), after every READY handler has run. WIN resets the count.
// A retry never starts while the scene's PlayerController is waiting for a skin pick (a lost
// level 1): the pick panel's own start action begins play then, with a player to play it.
//
// Runs before StartScreenUI (execution order): both subscribe on creation, so this READY handler
// runs first and the screen sees the attempt already counted.

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/core/GameState.h"

namespace Brindle {
class GameStateManager;
}

namespace Brindle::Puffgrove {

class LevelProgressionService;

class LevelProgressionController : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -50;

    LevelProgressionController();

    GameStateManager* gameStateManager = nullptr;
    LevelProgressionService* levelProgressionService;

    // Waits for the end of the current frame, then requests PLAYING unless the player waits
    // for a skin pick.
    engine::Routine LazyStartLevel();

    void OnCreate() override;

private:
    void ChangeStateHandler(GameState state);
};

}  // namespace Brindle::Puffgrove
