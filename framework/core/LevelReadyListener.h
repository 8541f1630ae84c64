#pragma once
// Raises onLevelReady on every READY of its scene while the stored level equals `level`.
// Subscribes on creation (to see the READY the level creator requests on start), or failing
// that on start, and only to a live manager; once subscribed, never again.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class LevelReadyListener : public engine::Behaviour {
public:

    int level = 0;
    engine::BindableEvent<> onLevelReady;

    void OnCreate() override { LoadEvent(); }
    void OnStart() override { LoadEvent(); }

private:
    void LoadEvent();
    void ChangeStateHandler(GameState state);

    bool loaded_ = false;
};

}  // namespace Brindle
