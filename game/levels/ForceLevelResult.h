#pragma once
// Test and demo hook: ends the level of the active scene at once, as the level result would, by
// requesting WIN (win) or GAME_OVER from the scene's GameStateManager. Everything that follows a
// real result follows this one too (score, analytics, stored level, publisher kit, windows).
// Returns false, doing nothing, when there is no scene or it has no live manager.

namespace Brindle::Puffgrove {

bool ForceLevelResult(bool win);

}  // namespace Brindle::Puffgrove
