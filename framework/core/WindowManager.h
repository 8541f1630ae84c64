#pragma once
// Shows the GameWindows of the current state and hides the others, on every state change.
// On creation it collects every GameWindow of the scene, those on inactive objects included, in
// scene order, and applies the current state at once; windows created later are not managed.

#include <vector>

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class GameStateManager;
class GameWindow;

class WindowManager : public engine::Behaviour {
public:

    // Set in the scene; when it is not, the scene's manager is looked up.
    GameStateManager* gameStateManager = nullptr;
    std::vector<GameWindow*> windows;

    void OnCreate() override;

private:
    void ChangeStateHandler(GameState state);
};

}  // namespace Brindle
