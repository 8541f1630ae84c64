/*
 * Maps asset paths to files under one process-wide root and back again, with a separate fixed
 * "content/" form for messages.
 */
#include "engine/content/ContentPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
// First match wins: a non-empty environment variable, then a content folder in the working
// directory, then the source tree.
std::string DefaultRoot() {
    if (const char* env = std::getenv("PUFFGROVE_CONTENT"); env && *env) return std::string(env);
    if (std::error_code e; std::filesystem::is_directory("content/scenes", e)) return std::string("content");
    return std::string(PUFFGROVE_SOURCE_DIR) + "/content";
}
// The default is worked out on first use; ResetRoot works it out afresh, so it sees a changed
// environment or working directory.
std::string& RootSlot() {
    static std::string root = DefaultRoot();
    return root;
}
}  // namespace

const std::string& ContentPaths::Root() { return RootSlot(); }
void ContentPaths::SetRoot(std::string root) { RootSlot() = std::move(root); }
void ContentPaths::ResetRoot() { RootSlot() = DefaultRoot(); }

std::string ContentPaths::File(const std::string& assetPath, const std::string& extension) {
    return Root() + "/" + assetPath + extension;
}

std::string ContentPaths::Display(const std::string& assetPath, const std::string& extension) {
    return "content/" + assetPath + extension;
}

std::vector<std::string> ContentPaths::AssetsUnder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path root = Root();
    if (!fs::exists(root / folder)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Relative to the root, not to the folder asked for: "Levels/a/B.json" gives "Levels/a/B",
        // which File turns back into the same file.
        fs::path relative = fs::relative(entry.path(), root);
        relative.replace_extension();
        out.push_back(relative.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
