#pragma once
// `puffgrove --gallery DIR`: for every level the content ships (one per level recipe, by its
// first level number), or only for level L with --level L, renders offscreen and writes to DIR
//   level-NN-1-start.png     the level's first screen (READY: start screen or skin pick),
//   level-NN-2-play.png      a few seconds into play, the autopilot at the controls,
//   level-NN-3-gameover.png  the game-over window, the level ended as lost there and then,
//   level-NN-4-win.png       the win window, after a retry ended as won.
// Progress lives in a throwaway store for the run, so the player's own is never touched.

#include <string>

namespace engine { class EngineHost; }

namespace app {

struct Options;

// Returns the process exit code; names a file it cannot write on stderr.
int RunGallery(engine::EngineHost& host, const Options& options);

}  // namespace app
