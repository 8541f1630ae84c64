#pragma once
// Command line of the puffgrove executable.

#include <optional>
#include <string>

#include "engine/platform/DefaultScreen.h"

namespace app {

struct Options {
    static constexpr int kMaxLevels = 1000000;

    bool headless = false;       // no window; also chosen when there is no display
    bool autopilot = false;      // the autopilot plays
    bool coach = false;          // the autopilot only says on stdout where it would touch
    bool fixedStep = false;      // every frame advances 1/60 s, however long it took
    std::string scene = "Game";
    int frames = -1;             // stop after this many frames, >= 1 (-1: run until done or closed)
    int levels = -1;             // autopilot: stop after this many level results, 1..kMaxLevels
    std::string screenshot;      // write a PNG after `frames` frames
    std::string dataDir;         // where the store lives (default: the user's data folder)
    std::optional<int> events;   // print the last N recorded SDK calls and exit
    std::string forceResult;     // "win" or "lose": end each level at once (tests, demos)
    int proveGenerated = -1;     // --prove-levels [N]: prove every shipped level and N generated ones
    int onlyLevel = 0;           // --level L with --prove-levels or --gallery: only level L
    bool check = false;          // --check: check the shipped content and exit
    std::string gallery;         // render every level's screens to PNGs in this folder
    int width = engine::kDefaultScreenWidth, height = engine::kDefaultScreenHeight;
    int msaa = -1;               // samples per pixel, 0..16 (-1: 4 offscreen, and in a window where it is cheap)
    bool help = false;
};

// Throws std::invalid_argument with a message that names the bad argument.
Options ParseOptions(int argc, char** argv);
// The --help text: every option and what it means.
const char* Usage();
// Throws std::invalid_argument unless `dir` is (or can be made) a writable folder.
void CheckDataDirectory(const std::string& dir);

}  // namespace app
