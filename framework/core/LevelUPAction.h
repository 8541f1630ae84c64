#pragma once
// Execute() raises OnLevelUp; for scene bindings and later features (nothing listens yet).

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Brindle {

class LevelUPAction : public engine::Behaviour {
public:
    static inline engine::Event<> OnLevelUp;

    void Execute();
};

}  // namespace Brindle
