#pragma once
// What a fresh launch of the game finds, for hosts that launch it many times in one process:
// the progress store and the SDK call log in `folder`, every layer's component types registered,
// content read from the default root again, and the SDK stand-ins, the service container and
// the asset cache and the screen size as a new process has them. Call with no scene
// loaded; what the previous launch held of services or SDK callbacks is gone after it.

#include <filesystem>

namespace support {

void FreshLaunch(const std::filesystem::path& folder);

}  // namespace support
