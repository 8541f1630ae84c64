// puffgrove: plays the game in a window, or headless with the autopilot when there is no display.

#include <cstdlib>
#include <iostream>

#include "app/Host.h"
#include "app/Options.h"
#include "engine/content/ContentError.h"
#include "engine/sdk/SdkRecorder.h"
#include "engine/storage/KeyValueStore.h"

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::ParseOptions(argc, argv);
        if (!options.help && !options.dataDir.empty()) app::CheckDataDirectory(options.dataDir);
    } catch (const std::invalid_argument& e) {
        std::cerr << "puffgrove: " << e.what() << "\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    // The store must know where it lives before anything (the SDK recorder included) opens it.
    if (!options.dataDir.empty()) engine::KeyValueStore::SetDataDirectory(options.dataDir);
    if (options.events) {
        engine::SdkRecorder::Instance().PrintRecentCalls(std::cout, *options.events);
        return 0;
    }
    try {
        return app::Run(options);
    } catch (const engine::ContentError& e) {
        std::cerr << "puffgrove: " << e.what() << "\n";
        return 1;
    }
}
