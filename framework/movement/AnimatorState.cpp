/*
 * Pairs a state name with the animator's hash in one shared, immutable object.
 */
#include "framework/movement/AnimatorState.h"

#include "engine/animation/Animator.h"

namespace Brindle {

AnimatorStateRef AnimatorState::Create(std::string name) {
    // Taken before name is moved from.
    int hash = engine::Animator::StringToHash(name);
    return AnimatorStateRef(new AnimatorState(std::move(name), hash));
}

}  // namespace Brindle
