#pragma once
// Execute(active), bound to a settings toggle in the scene, switches every later vibration cue
// on (true) or off (false) for the rest of the process.

#include "engine/scene/Component.h"

namespace Brindle {

class SetHapticsActiveAction : public engine::Behaviour {
public:
    void Execute(bool active);
};

}  // namespace Brindle
