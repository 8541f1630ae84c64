#pragma once
// An RGBA8 image as CPU data, rows bottom-up (row 0 is v = 0). Renderers upload it on first
// use and again whenever Version() changes.

#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    // A width x height texture filled with `fill`; sizes below 1 become 1.
    Texture(int width, int height, Color fill = Color::White());
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Coordinates outside the texture are ignored by SetPixel and clamped by GetPixel.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Raw bytes, 4 per pixel. After writing through MutablePixels call Apply().
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    void Apply() { ++version_; }

    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) { filter_ = f; ++version_; }
    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap w) { wrap_ = w; ++version_; }
    bool Mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool m) { mipmaps_ = m; ++version_; }

    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Repeat;
    bool mipmaps_ = true;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
