#pragma once
// `--prove-levels [N]`: shows that every shipped level (and the first N generated ones) can be
// won by playing it. For each level the progress store (a throwaway one, in memory) is preset
// to that level, the Game scene is loaded as on a fresh start, and the autopilot plays through
// the game's own inputs until it wins or has used kTries attempts. Prints one table row per
// level: level, map, tries, stars, simulated seconds, result.

#include <ostream>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

constexpr int kProofTries = 6;
// Frames one attempt may take at most (simulated at 60 a second) before it counts as lost.
constexpr int kProofFramesPerTry = 100 * 60;

// Returns 0 when every level proved was won, 1 otherwise.
int ProveLevels(engine::Runtime& runtime, const Options& options, std::ostream& out);

}  // namespace app
