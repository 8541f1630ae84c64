#pragma once
// A frame read back from the renderer: RGBA8, rows bottom-up like screen points (At(0, 0) is
// the bottom-left pixel), alpha always opaque.

#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace engine {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Clamped to the image; black for an empty image.
    Color At(int x, int y) const {
        if (Empty()) return Color::Black();
        x = x < 0 ? 0 : (x >= width ? width - 1 : x);
        y = y < 0 ? 0 : (y >= height ? height - 1 : y);
        const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

}  // namespace engine
