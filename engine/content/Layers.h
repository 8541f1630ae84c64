#pragma once
// The 32 object layers by name. Built-in names as in the common engines; a game names its own
// in content/layers.json ({"8": "Player", ...}), read on first use.

#include <string>

namespace engine {

class Layers {
public:
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static int Mask(std::initializer_list<const char*> names);
    static constexpr int kAll = ~0;
};

}  // namespace engine
