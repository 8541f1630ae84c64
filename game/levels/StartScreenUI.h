#pragma once
// The start screen's root: shown while the state is READY on the first attempt at a level from
// level minLevelToShow on, hidden otherwise. Hides its object on creation.
//
// Runs after LevelProgressionController (execution order), so on READY it reads the attempt
// count already raised: shown for count 1, never on an automatic retry.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"
#include "game/levels/LevelProgressionController.h"

namespace Brindle::Puffgrove {

class StartScreenUI : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = LevelProgressionController::kExecutionOrder + 1;

    int minLevelToShow = 2;
    GameStateManager* gameStateManager = nullptr;

    void OnCreate() override;

private:
    void ChangeStateHandler(GameState state);
};

}  // namespace Brindle::Puffgrove
