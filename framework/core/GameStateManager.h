#pragma once
// Holds the current state of the scene's level and announces every change. One per scene; other
// behaviours reach it with ServiceContainer::GetFromScene<GameStateManager>().
//
// SetState(s) with s equal to the current state does nothing. Otherwise the state is stored first
// and then onChangeGameState(s) is raised, synchronously: handlers reading GameState() see s. A
// handler that calls SetState with another state runs a nested change at once; the outer change's
// remaining handlers still receive s although GameState() already holds the nested state.
// Every scene load starts at LOADING without raising anything. Transitions are not validated.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"
#include "framework/core/GameStateEvent.h"

namespace Brindle {

class GameStateManager : public engine::Behaviour {
public:

    GameStateEvent onChangeGameState;

    Brindle::GameState GameState() const { return gameState_; }
    void SetState(Brindle::GameState state);

private:
    Brindle::GameState gameState_ = Brindle::GameState::LOADING;
};

}  // namespace Brindle
