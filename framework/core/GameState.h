#pragma once
// The state of the level being played. Any state may follow any other.

#include <cstdint>

namespace Brindle {

enum class GameState : int32_t {
    LOADING = 0,
    READY = 1,
    PLAYING = 2,
    WIN = 3,
    GAME_OVER = 4,
    PAUSED = 5,
};

}  // namespace Brindle
