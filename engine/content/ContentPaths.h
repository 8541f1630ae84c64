#pragma once
// Where content/ is: $PUFFGROVE_CONTENT, else content/ beside the executable's working folder,
// else the source tree's content/ (for builds run from their build folder).

#include <string>
#include <vector>

namespace engine {

class ContentPaths {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Back to where Root() looks when nothing has set it.
    static void ResetRoot();
    // "scenes/Game" -> "<root>/scenes/Game.json"
    static std::string File(const std::string& assetPath, const std::string& extension = ".json");
    // As shown in messages: "content/scenes/Game.json".
    static std::string Display(const std::string& assetPath, const std::string& extension = ".json");
    // Every .json file below `folder` of the root, as sorted asset paths ("prefabs/people/Guard");
    // none when the folder is absent.
    static std::vector<std::string> AssetsUnder(const std::string& folder);
};

}  // namespace engine
