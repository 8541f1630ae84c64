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

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }

    // Coordinates outside the texture are ignored by SetPixel and clamped by GetPixel.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Raw bytes, 4 per pixel. After writing through MutablePixels call Apply().
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels; }
    void Apply() { ++version; }

    TextureFilter Filter() const { return filter; }
    void SetFilter(TextureFilter f) { filter = f; ++version; }
    TextureWrap Wrap() const { return wrap; }
    void SetWrap(TextureWrap w) { wrap = w; ++version; }
    bool Mipmaps() const { return mipmaps; }
    void SetMipmaps(bool m) { mipmaps = m; ++version; }

    std::uint64_t Id() const { return id; }
    std::uint64_t Version() const { return version; }

private:
    std::string name;
    int width, height;
    std::vector<std::uint8_t> pixels;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
    std::uint64_t id;
    std::uint64_t version = 1;
};

}  // namespace engine
