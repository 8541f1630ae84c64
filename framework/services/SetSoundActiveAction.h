#pragma once
// Execute(active), bound to a toggle or button in the scene, calls SetMuteStatus(active) on the
// scene's SoundMananger: true mutes every sound (and stores the flag), false unmutes. Does
// nothing in a scene without a manager.

#include "engine/scene/Component.h"

namespace Brindle {

class SetSoundActiveAction : public engine::Behaviour {
public:
    void Execute(bool active);
};

}  // namespace Brindle
