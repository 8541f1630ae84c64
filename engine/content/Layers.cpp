/*
 * Keeps one process-wide table of 32 layer names and turns names into indices, indices into names,
 * and name lists into bit masks. The table is built the first time a lookup or rename needs it,
 * from built-in names overlaid with the content file, and later renames change it in place.
 */
#include "engine/content/Layers.h"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentPaths.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        std::ifstream in(ContentPaths::File("layers"));
        if (in) {
            // With exceptions off, malformed JSON yields a discarded value that is not an object,
            // so the built-in names stay.
            auto j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_object())
                for (auto it = j.begin(); it != j.end(); ++it) {
                    int i = std::atoi(it.key().c_str());
                    if (i >= 0 && i < 32 && it.value().is_string()) n[static_cast<size_t>(i)] = it.value().get<std::string>();
                }
        }
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::Mask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit: Water with an unknown name gives 1 << 4 = 16.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

}  // namespace engine
