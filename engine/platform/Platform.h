#pragma once
// What differs between the desktop and the browser, behind one interface. Each build compiles
// one implementation: DesktopPlatform.cpp natively, BrowserPlatform.cpp for WebAssembly (the
// CMake file picks). Everything else (content and data folders, the video driver, the first
// touch that starts audio) the browser page sets up before the game starts: see web/.

#include <functional>

namespace engine {

class Platform {
public:
    // Calls `frame` once per display frame until it returns false, then `done` once. The desktop
    // loops here and returns after `done`; the browser cannot block, so it hands both to its
    // animation frames and returns at once (before the first frame). Both functions must own
    // what they use. An exception out of `frame` ends the frames: the desktop passes it on, the
    // browser reports it on stderr.
    static void RunFrames(std::function<bool()> frame, std::function<void()> done);

    // The store has committed a write. The browser copies its files to IndexedDB now (so a tab
    // closed right after keeps it); the desktop's file is already on disk.
    static void StoreCommitted();

    // Whether the SDK call log (engine/sdk/SdkRecorder) gets a file beside the progress store.
    // The browser copies that whole folder to IndexedDB after each commit of the player's
    // progress: a log there would only make every such copy longer, widening the time in which
    // a closed tab loses the commit. There the log stays in memory.
    static bool KeepsSdkLogOnDisk();
};

}  // namespace engine
