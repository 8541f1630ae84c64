#pragma once
// Check() (bound in the scene) ends the level: WIN when the progression bar reports victory,
// GAME_OVER otherwise; after any GAME_OVER of its scene it does nothing. A WIN does not stop it.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {
class GameStateManager;
}

namespace Brindle::Puffgrove {

class ProgressionBar;

class CheckProgression : public engine::Behaviour {
public:

    ProgressionBar* progressionBar = nullptr;
    GameStateManager* gameStateManager = nullptr;

    void Check();
    void OnCreate() override;

private:
    void ChangeStateHandler(GameState state);

    bool checked_ = false;
};

}  // namespace Brindle::Puffgrove
