#pragma once
// Billboard particles to draw in one go: one entry per particle in each array (sizes and
// colours may be empty, meaning 0.1 units and white). Sizes are world-space diameters.

#include "engine/math/Vector.h"

#include <vector>

namespace engine {

struct ParticleBatch {
    std::vector<Vec3> positions;
    std::vector<float> sizes;
    std::vector<Color> colors;

    void Clear() {
        positions.clear();
        sizes.clear();
        colors.clear();
    }
    void Add(Vec3 position, float size, Color color) {
        positions.push_back(position);
        sizes.push_back(size);
        colors.push_back(color);
    }
};

}  // namespace engine
