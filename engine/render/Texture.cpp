/*
 * Stores RGBA8 pixels together with an id and a version, by which a renderer can tell whether its
 * upload is still current. A copy-constructed texture is a new image with its own id; an assigned
 * one keeps its id and raises its version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::uint64_t NextTextureId() {
    // Atomic, so textures created on different threads still get different ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Texture::Texture(int w, int h, Color fill)
    : width_(std::max(w, 1)), height_(std::max(h, 1)), pixels_(static_cast<size_t>(width_) * height_ * 4),
      id_(NextTextureId()) {
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + i);
}

Texture::Texture(const Texture& o)
    : name_(o.name_), width_(o.width_), height_(o.height_), pixels_(o.pixels_), filter_(o.filter_), wrap_(o.wrap_),
      mipmaps_(o.mipmaps_), id_(NextTextureId()) {}

Texture& Texture::operator=(const Texture& o) {
    if (this == &o) return *this;
    name_ = o.name_;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    filter_ = o.filter_;
    wrap_ = o.wrap_;
    mipmaps_ = o.mipmaps_;
    // Counts up from this texture's own version instead of taking the other's, which could equal
    // the one already uploaded under this id.
    ++version_;
    return *this;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes per pixel, row after row: in a texture 4 wide, pixel (2, 1) starts at byte (1 * 4
    // + 2) * 4 = 24.
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
