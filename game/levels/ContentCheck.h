#pragma once
// The content check (`puffgrove --check`): every scene, prefab, material, animation and stored asset through the game's own
// loaders, then what a loader cannot tell: values that break play. In the files: a player's
// gas capacity or fart time of 0 or below; star shares outside 0..1 or not rising; a guard
// whose layer mask misses the player's layer or whose range or capture cone is empty. In each
// level as built: a door wanting more people than stand in its area, less food than one fart
// per area needs, a spawn point inside a wall or from which some area or food cannot be walked
// to. Each problem is one line "content/...json:LINE:COL: message".

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace Brindle::Puffgrove {

// A folder of content/ and how one of its files ("prefabs/people/Guard") loads through the
// game's own loaders (a scene into a scene of its own, not run); throws engine::ContentError.
struct ContentFolder {
    std::string name;
    std::function<void(const std::string& assetPath)> load;
};
// Every folder the game loads files from: prefabs, materials, animations, resources, scenes.
const std::vector<ContentFolder>& ContentFolders();

// Returns the number of problems found (0: the content is fine).
int CheckContent(engine::Runtime& runtime, std::ostream& out);

}  // namespace Brindle::Puffgrove
