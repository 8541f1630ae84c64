#pragma once
// Marks a button of the level flow with what it does for the player, so that code which plays
// the game (the autopilot, tests) finds "the start button" by what it is rather than by how the
// scene happens to wire its click. The click itself stays the scene's binding.

#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class FlowButton : public engine::Behaviour {
public:
    enum class Role { Start, Retry, Pause, Resume, Restart, Quit };

    Role role = Role::Start;
};

}  // namespace Brindle::Puffgrove
