#pragma once
// The content check (`puffgrove --check`): every scene, prefab, material, animation and stored asset through the game's own
// loaders, then what a loader cannot tell: values that break play. In the files: a player's
// gas capacity or fart time of 0 or below; star shares outside 0..1 or not rising; a guard
// whose layer mask misses the player's layer or whose range or capture cone is empty. In each
// level as built: a door wanting more people than stand in its area, less food than one fart
// per area needs, a spawn point inside a wall or from which some area or food cannot be walked
// to. Each problem is one line "content/...json:LINE:COL: message".

#include <ostream>

namespace engine {
class Runtime;
}

namespace Brindle::Puffgrove {

// Returns the number of problems found (0: the content is fine).
int CheckContent(engine::Runtime& runtime, std::ostream& out);

}  // namespace Brindle::Puffgrove
