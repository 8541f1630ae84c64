#include "app/ThrowawayStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/storage/KeyValueStore.h"

namespace app {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

bool ThrowawayStore::Use(std::string& error) {
    std::error_code noTemp;
    std::filesystem::path base = std::filesystem::temp_directory_path(noTemp);
    if (noTemp) base = "/tmp";
    std::string folder = (base / "puffgrove-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    Folder() = folder;
    // Exit handlers run in reverse order of registration, and the store opens after this: it is
    // closed before its folder goes.
    std::atexit(RemoveFolder);
    engine::KeyValueStore::SetDataDirectory(Folder());
    return true;
}

bool ThrowawayStore::InUse() { return !Folder().empty(); }

}  // namespace app
