/*
 * Runs the frame loop inside the call, so an exception from `frame` skips `done`.
 */
#include "engine/platform/Platform.h"

namespace engine {

void Platform::RunFrames(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
}

void Platform::StoreCommitted() {}

bool Platform::KeepsSdkLogOnDisk() { return true; }

}  // namespace engine
