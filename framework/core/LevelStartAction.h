#pragma once
// The start control of a level: Execute() (bound to a button's click in the scene) raises
// OnGameStarted, which LevelStartedListener turns into PLAYING.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Brindle {

class LevelStartAction : public engine::Behaviour {
public:
    static inline engine::Event<> OnGameStarted;

    void Execute();
};

}  // namespace Brindle
