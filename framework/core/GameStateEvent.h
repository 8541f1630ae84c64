#pragma once
// The state-change event: calls bound in the scene run first, then listeners added at run time,
// each receiving the new state.

#include "engine/scene/BindableEvent.h"
#include "framework/core/GameState.h"

namespace Brindle {

using GameStateEvent = engine::BindableEvent<GameState>;

}  // namespace Brindle
