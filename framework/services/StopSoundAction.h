#pragma once
// Execute(), bound to any scene event, calls Stop(soundName) on the scene's SoundMananger; does
// nothing in a scene without one.

#include <string>

#include "engine/scene/Component.h"

namespace Brindle {

class StopSoundAction : public engine::Behaviour {
public:
    std::string soundName;

    void Execute();
};

}  // namespace Brindle
