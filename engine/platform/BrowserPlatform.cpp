#include "engine/platform/Platform.h"

#include <emscripten.h>

#include <exception>
#include <iostream>

namespace engine {

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> done;
};

void RunOne(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    try {
        if (frames->frame()) return;
        emscripten_cancel_main_loop();
        frames->done();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        std::cerr << "puffgrove: " << e.what() << std::endl;
    }
    delete frames;
}

}  // namespace

void Platform::RunFrames(std::function<bool()> frame, std::function<void()> done) {
    // Frame rate 0: the browser's animation frames. Not simulating an infinite loop lets the
    // caller return normally; the runtime stays alive for the frames.
    emscripten_set_main_loop_arg(RunOne, new Frames{std::move(frame), std::move(done)}, 0, 0);
}

void Platform::StoreCommitted() {
    // The page's persistStorage (web/pre.js) runs FS.syncfs, one at a time.
    EM_ASM({ if (Module.persistStorage) Module.persistStorage(); });
}

bool Platform::KeepsSdkLogOnDisk() { return false; }

}  // namespace engine
