#pragma once
// Raises onGameState each time the scene's GameStateManager enters `target`.
//
// It subscribes on creation, or failing that on start, to the manager found with GetFromScene,
// and only to a live one; once subscribed it never subscribes again, and the subscription lasts
// as long as the listener. The scene lookup remembers a miss until the scene unloads, so in a
// scene without a manager at creation time the listener stays silent.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class ChangeGameStateListener : public engine::Behaviour {
public:

    GameState target = GameState::LOADING;
    engine::BindableEvent<> onGameState;

    void OnCreate() override { LoadEvent(); }
    void OnStart() override { LoadEvent(); }

private:
    void LoadEvent();
    void ChangeStateHandler(GameState state);

    bool loaded_ = false;
};

}  // namespace Brindle
