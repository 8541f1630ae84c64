// puffgrove: plays the game in a window, or headless with the autopilot when there is no display.

#include <cstdlib>
#include <filesystem>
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
    } catch (const std::invalid_argument& e) {
        std::cerr << "puffgrove: " << e.what() << "\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    // The gallery plays levels through: its progress goes to a store of its own.
    std::string throwaway;
    if (!options.gallery.empty() && options.dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "puffgrove-gallery-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "puffgrove: cannot make a folder for the gallery's store in " << pattern << "\n";
            return 1;
        }
        options.dataDir = throwaway = pattern;
    }
    // The store must know where it lives before anything (the SDK recorder included) opens it.
    if (!options.dataDir.empty()) engine::KeyValueStore::SetDataDirectory(options.dataDir);
    if (options.events) {
        engine::SdkRecorder::Instance().PrintRecentCalls(std::cout, *options.events);
        return 0;
    }
    int code = 1;
    try {
        code = app::Run(options);
    } catch (const engine::ContentError& e) {
        std::cerr << "puffgrove: " << e.what() << "\n";
    }
    if (!throwaway.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(throwaway, ec);
    }
    return code;
}
