#pragma once
// Registers the runner kit (forward and sideways movement, the summing controller, the
// level-based speed-up) with the content registry. GenericPlayer is abstract: a game registers
// its own player with RegisterGenericPlayer, which adds the base's fields and requirement.

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "framework/movement/AnimatorController.h"
#include "framework/movement/GenericPlayer.h"
#include "framework/movement/PlayerMovementController.h"

namespace Brindle {

void RegisterRunnerComponents(engine::ComponentRegistry& registry);

// Registers T, a concrete player derived from GenericPlayer, with the base's field
// "animatorController", the bindable Die and a required PlayerMovementController; chain T's own
// fields on the result.
template <class T>
engine::TypeBuilder<T> RegisterGenericPlayer(engine::ComponentRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<GenericPlayer, T>);
    engine::TypeBuilder<T> builder = registry.Register<T>(std::move(name));
    builder.Field("animatorController", &GenericPlayer::animatorController)
        .Method("Die", &GenericPlayer::Die)
        .template Requires<PlayerMovementController>();
    return builder;
}

}  // namespace Brindle
