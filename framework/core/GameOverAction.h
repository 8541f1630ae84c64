#pragma once
// Execute() raises OnGameOver; for scene bindings and later features (nothing listens yet).

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Brindle {

class GameOverAction : public engine::Behaviour {
public:
    static inline engine::Event<> OnGameOver;

    void Execute();
};

}  // namespace Brindle
