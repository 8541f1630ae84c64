#pragma once
// One-shot: on the first LevelStartAction of its scene, requests PLAYING from the scene's
// GameStateManager and then raises onLevelStarted. Subscribes on creation and unsubscribes
// when it acts or is destroyed, so a listener of an unloaded scene never runs.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace Brindle {

class LevelStartedListener : public engine::Behaviour {
public:
    engine::BindableEvent<> onLevelStarted;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void GameStartedHandler();
};

}  // namespace Brindle
