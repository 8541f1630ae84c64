#pragma once
// Requests `state` from the scene's GameStateManager when Execute() is called; meant to be bound
// to another object's event in the scene (a button's click, a guard's capture). Does nothing in a
// scene without a manager.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class ChangeGameStateAction : public engine::Behaviour {
public:
    GameState state = GameState::LOADING;

    void Execute();
};

}  // namespace Brindle
