#pragma once
// The animation front of every animated figure: plays a state on the scene-set animator at once,
// by the state's hash or by name. Asking for the state already playing leaves it playing, so
// callers may ask every frame. Without an animator it does nothing.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "framework/movement/AnimatorState.h"

namespace Brindle {

class AnimatorController : public engine::Behaviour {
public:
    // Shared by every figure; hashed once, at static initialisation.
    static inline const AnimatorStateRef Running = AnimatorState::Create("Running");
    static inline const AnimatorStateRef Idle = AnimatorState::Create("Idle");
    static inline const AnimatorStateRef AskForHelp = AnimatorState::Create("AskForHelp");

    engine::Animator* animator = nullptr;

    void SetState(const IAnimatorState& state);
    // A null state plays nothing.
    void SetState(const AnimatorStateRef& state);
    void SetState(const std::string& state);
};

}  // namespace Brindle
