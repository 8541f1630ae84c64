/*
 * Funnels each way of naming a state into the animator's Play, by hash or by text.
 */
#include "framework/movement/AnimatorController.h"

namespace Brindle {

void AnimatorController::SetState(const IAnimatorState& state) {
    if (animator) animator->Play(state.State());
}

// The hash overload it calls does the animator check.
void AnimatorController::SetState(const AnimatorStateRef& state) {
    if (state) SetState(*state);
}

void AnimatorController::SetState(const std::string& state) {
    if (animator) animator->Play(state);
}

}  // namespace Brindle
