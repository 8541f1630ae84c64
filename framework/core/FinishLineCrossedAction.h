#pragma once
// Execute() (bound to a finish trigger in the scene) raises OnFinishLineCrossed.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Brindle {

class FinishLineCrossedAction : public engine::Behaviour {
public:
    static inline engine::Event<> OnFinishLineCrossed;

    void Execute();
};

}  // namespace Brindle
