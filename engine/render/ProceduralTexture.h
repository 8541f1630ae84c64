#pragma once
// Textures generated from a few numbers, so that content needs no image files: checkers for
// floors, gradients for skies and bars, soft noise for grass and sand, dots for tiles, and the
// soft round puff particles are drawn with.

#include "engine/render/Texture.h"

#include <memory>
#include <string_view>

namespace engine {

class ProceduralTexture {
public:
    // `cells` squares along each side, alternating a and b, starting with a at (0, 0).
    static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
    // From `bottom` at v = 0 to `top` at v = 1, smoothly.
    static std::shared_ptr<Texture> Gradient(int width, int height, Color bottom, Color top);
    // Tileable value noise between a and b; `frequency` is the number of noise cells per side.
    static std::shared_ptr<Texture> Noise(int size, int frequency, Color a, Color b, std::uint32_t seed = 1);
    // One round dot centred in each of cells x cells tiles on a background.
    static std::shared_ptr<Texture> Dots(int size, int cells, float dotRadius, Color background, Color dot);
    // White disc whose alpha fades smoothly to 0 at the rim; the default particle sprite.
    static std::shared_ptr<Texture> SoftCircle(int size = 64);
    // White ring touching the texture's edge, `thickness` of the radius wide, on clear.
    static std::shared_ptr<Texture> Ring(int size, float thickness);
    // A shared 1 x 1 white texture (for untextured draws).
    static std::shared_ptr<Texture> White();
};

}  // namespace engine
