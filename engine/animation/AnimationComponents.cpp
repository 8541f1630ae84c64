/*
 * Binds the JSON field names of AnimationSet and Animator to their members, so content can fill
 * them; renaming a string here breaks content files that use it.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/AnimationSet.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<AnimationSet>("AnimationSet").Field("states", &AnimationSet::states);
    registry.Register<Animator>("Animator")
        .Field("animationSet", &Animator::animationSet)
        .Field("speed", &Animator::speed)
        .Field("defaultState", &Animator::defaultState);
}

}  // namespace engine
