#pragma once
// An interface panel that belongs to one game state; WindowManager shows it while the state
// equals `stateTarget` and hides it otherwise.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class GameWindow : public engine::Behaviour {
public:
    GameState stateTarget = GameState::LOADING;
    engine::BindableEvent<> onShow;
    engine::BindableEvent<> onHide;

    GameState StateTarget() const { return stateTarget; }
    // Activates the window's own object, then raises onShow.
    void Show();
    // Deactivates it, then raises onHide.
    void Hide();
};

}  // namespace Brindle
