#pragma once
// A TrueType font baked once into a glyph atlas, and the layout of text with it. Shared by 3D
// labels and the screen-space interface. Layout coordinates are y up, with the origin at the
// top-left corner of the text block, so glyphs sit at negative y.

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
    float x0, y0, x1, y1;  // layout position, x0 < x1, y0 < y1
    float u0, v0, u1, v1;  // atlas coordinates of the same corners
};

class Font {
public:
    // Reads and bakes a .ttf file. Throws std::runtime_error naming the file when it cannot be
    // read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, float bakePixelHeight = 64.0f);
    // DejaVu Sans from the content (fonts/DejaVuSans.ttf), loaded on first use; throws like
    // Load when the font is missing. The game opens no font outside its content.
    static Font& Default();
    // DejaVu Sans Bold from the content, or Default() when that file is missing or broken: a
    // missing bold face is not worth failing a frame over.
    static Font& Bold();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // All sizes are the font's pixel height (ascent to descent) in whatever unit the caller
    // lays out in: pixels for the interface, world units for 3D labels.
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    // Width of the widest line and height of all lines.
    Vec2 Measure(std::string_view utf8, float size) const;
    // Appends one quad per visible glyph of `utf8` (UTF-8, '\n' breaks lines) to `out`, and
    // returns the block size. Characters the atlas lacks are drawn as '?'.
    Vec2 Layout(std::string_view utf8, float size, TextAlignment alignment, std::vector<GlyphQuad>& out) const;

    // White glyphs, coverage in alpha.
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    struct Glyph;
    Font() = default;
    const Glyph* Find(std::uint32_t codepoint) const;
    float LineWidth(const std::vector<std::uint32_t>& line, float scale) const;

    std::vector<unsigned char> ttf_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Texture> atlas_;
    float bakeSize_ = 64.0f;
};

}  // namespace engine
