#pragma once
// Puts the engine, the framework and the game together and runs them as the options say.

#include "app/Options.h"

namespace app {

// Returns the process exit code.
int Run(const Options& options);

}  // namespace app
