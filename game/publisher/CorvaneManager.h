#pragma once
// Follows the scene's game state for the publisher's kit: READY starts a stage numbered with the
// stored level, WIN completes it, GAME_OVER fails it. Subscribes on creation, for the scene's life.

#include <functional>

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {
class LevelService;
}

namespace Brindle::Puffgrove {

class CorvaneAnalytics;

class CorvaneManager : public engine::Behaviour {
public:
    CorvaneAnalytics* corvaneAnalytics = nullptr;
    LevelService* levelService = nullptr;

    // Shows the kit's information pop-up (no replacement text) and calls `closeCallback` when the
    // player closes it. Without the kit's core object nothing happens and the callback never runs.
    void ShowNoConnectionBanner(std::function<void()> closeCallback);
    // For scene bindings: the pop-up without a callback.
    void ShowNoConnectionBanner();

    void OnCreate() override;

private:
    void GameStateHandler(GameState state);
};

}  // namespace Brindle::Puffgrove
