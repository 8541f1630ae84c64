#pragma once
// Where a run that plays by itself keeps its progress: a store in a fresh temporary folder, so a
// headless autopilot demo never writes into the player's own save. The folder is removed at exit.

#include <filesystem>
#include <string>

namespace app {

class ThrowawayStore {
public:
    // Points the process-wide store at a new folder under the temporary directory and has it
    // removed at exit, after the store has closed. Call before anything opens the store. Returns
    // false with the reason in `error` when no folder can be made (nothing is changed then).
    static bool Use(std::string& error);
    // Whether Use() succeeded in this process.
    static bool InUse();
};

}  // namespace app
