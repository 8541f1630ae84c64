/*
 * Bakes a fixed set of characters into one texture, then measures and places text from the stored
 * glyph metrics without rasterising again. Load must fill the glyph table, vertical metrics and
 * atlas first, all in pixels at the bake size; the other methods multiply by size / bakeSize_ to
 * reach the caller's unit. Measure and Layout share the UTF-8 decoder, the '?' fallback and the
 * kerning rule, so they report the same block size for the same text.
 */
#include "engine/render/Font.h"

#include "engine/content/ContentPaths.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;

// A run of consecutive code points: {32, 95} covers 32 to 126.
struct CodeRange { int first; int count; };
// Printable ASCII and Latin-1, then the few symbols game text uses (ellipsis, arrows, stars,
// ticks and crosses).
constexpr CodeRange kRanges[] = {{32, 95}, {160, 96}, {0x2026, 1}, {0x2190, 4}, {0x2605, 2}, {0x2713, 5}};

// The code point at `i`, advancing `i` past it; a malformed sequence reads as one '?' byte.
std::uint32_t DecodeNext(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte tell how many bytes follow: 0xE2 >> 4 is 14, so two. A stray
    // continuation byte matches no case and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, before the loop below could read
    // past it.
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return '?';
    }
    // The mask drops the length bits of the lead byte. For E2 80 A6 it leaves 2, and the loop then
    // builds 0x80 and 0x2026, the ellipsis.
    std::uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // and a good character there survives.
            ++i;
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    i += extra + 1;
    return cp;
}

std::vector<std::uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(DecodeNext(s, i));
    return out;
}

std::vector<std::vector<std::uint32_t>> SplitLines(std::string_view utf8) {
    // Starts with one line, so empty text still has a line and Layout's lines.size() - 1 cannot
    // wrap around.
    std::vector<std::vector<std::uint32_t>> lines(1);
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    return lines;
}

}  // namespace

struct Font::Glyph {
    std::uint32_t codepoint;
    stbtt_packedchar packed;
};

struct Font::Impl {
    // Points into ttf_ rather than copying it, so those bytes must stay in place for later kerning
    // lookups.
    stbtt_fontinfo info;
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    float ascent = 0, descent = 0, lineGap = 0;  // at the bake size
    // Turns the font's own units into pixels at the bake size.
    float kernScale = 0;
};

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, float bakePixelHeight) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(path + ": cannot open font file");
    std::unique_ptr<Font> font(new Font());
    font->ttf_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->impl_ = std::make_unique<Impl>();
    font->bakeSize_ = bakePixelHeight;
    Impl& impl = *font->impl_;
    const unsigned char* data = font->ttf_.data();
    // A file under 12 bytes is too short for a font header and goes straight to the error below.
    int offset = font->ttf_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl.info, data, offset))
        throw std::runtime_error(path + ": not a TrueType font");

    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // Wide padding keeps neighbouring glyphs apart in the smaller mipmap levels.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 4, nullptr))
        throw std::runtime_error(path + ": cannot start packing the glyph atlas");
    // The packer writes its results into these arrays through chardata_for_range, so they must
    // outlive the packing call.
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const CodeRange& r : kRanges) packed.emplace_back(r.count);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        pr.font_size = bakePixelHeight;
        pr.first_unicode_codepoint_in_range = kRanges[i].first;
        pr.num_chars = kRanges[i].count;
        pr.chardata_for_range = packed[i].data();
        ranges.push_back(pr);
    }
    // A glyph missing from the font is packed as an empty box; that is fine.
    stbtt_PackFontRanges(&pack, data, 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    for (size_t i = 0; i < std::size(kRanges); ++i)
        for (int k = 0; k < kRanges[i].count; ++k) {
            auto cp = static_cast<std::uint32_t>(kRanges[i].first + k);
            impl.glyphs.emplace(cp, Glyph{cp, packed[i][k]});
        }

    int asc, desc, gap;
    stbtt_GetFontVMetrics(&impl.info, &asc, &desc, &gap);
    // The same ascent-to-descent height rule the packer applies to a positive font_size, so
    // metrics and kerning match the baked glyphs.
    float scale = stbtt_ScaleForPixelHeight(&impl.info, bakePixelHeight);
    impl.ascent = asc * scale;
    impl.descent = desc * scale;
    impl.lineGap = gap * scale;
    impl.kernScale = scale;

    // White everywhere with only alpha filled in below, so filtering at glyph edges blends in no
    // dark colour.
    auto tex = std::make_shared<Texture>(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0));
    std::vector<std::uint8_t>& px = tex->MutablePixels();
    // Atlas row r goes to texture row r, so the packer's t coordinate is the texture's v.
    for (size_t i = 0; i < coverage.size(); ++i) px[i * 4 + 3] = coverage[i];
    tex->SetWrap(TextureWrap::Clamp);
    tex->SetName("FontAtlas");
    tex->Apply();
    font->atlas_ = std::move(tex);
    return font;
}

Font& Font::Default() {
    // If Load throws, the static stays uninitialised and the next call tries again.
    static std::unique_ptr<Font> font = Load(ContentPaths::File("fonts/DejaVuSans", ".ttf"));
    return *font;
}

Font& Font::Bold() {
    // A failed load is remembered as an empty pointer, so the file is not tried again on later
    // calls.
    static std::unique_ptr<Font> bold = [] {
        try {
            return Load(ContentPaths::File("fonts/DejaVuSans-Bold", ".ttf"));
        } catch (const std::runtime_error&) {
            return std::unique_ptr<Font>();
        }
    }();
    return bold ? *bold : Default();
}

const Font::Glyph* Font::Find(std::uint32_t codepoint) const {
    auto it = impl_->glyphs.find(codepoint);
    if (it != impl_->glyphs.end()) return &it->second;
    // Load stores an entry for '?', which lies in the first range, so the lookup normally ends
    // here at worst.
    it = impl_->glyphs.find('?');
    return it != impl_->glyphs.end() ? &it->second : nullptr;
}

float Font::Ascent(float size) const { return impl_->ascent * size / bakeSize_; }
float Font::Descent(float size) const { return impl_->descent * size / bakeSize_; }
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds its depth: 50 - (-14) + 0 is 64 at bake size 64,
    // or 32 at size 32.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * size / bakeSize_;
}

float Font::LineWidth(const std::vector<std::uint32_t>& line, float scale) const {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph* g = Find(line[i]);
        if (!g) continue;
        width += g->packed.xadvance * scale;
        // Kerning belongs to a pair, so the last character adds none. The pair uses the original
        // code points, even where '?' is drawn.
        if (i + 1 < line.size())
            width += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(line[i]), static_cast<int>(line[i + 1])) *
                     impl_->kernScale * scale;
    }
    return width;
}

Vec2 Font::Measure(std::string_view utf8, float size) const {
    // Streams the code points rather than splitting lines: labels are measured every time their
    // text changes, and that must not allocate. Same sums as LineWidth.
    const float scale = size / bakeSize_;
    float width = 0, line = 0;
    int breaks = 0;
    std::uint32_t kernFrom = 0;  // the last glyph of the line, awaiting its kerning with the next
    bool kernPending = false;
    for (size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = DecodeNext(utf8, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            // Closes a finished line; the last one has no '\n' and is compared after the loop.
            width = std::max(width, line);
            line = 0;
            kernPending = false;
            ++breaks;
            continue;
        }
        if (kernPending)
            line += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(kernFrom), static_cast<int>(cp)) *
                    impl_->kernScale * scale;
        kernPending = false;
        const Glyph* g = Find(cp);
        if (!g) continue;
        line += g->packed.xadvance * scale;
        kernFrom = cp;
        kernPending = true;
    }
    width = std::max(width, line);
    // The line gap counts only between lines: with no breaks the height is just ascent minus
    // descent.
    float height = LineHeight(size) * breaks + Ascent(size) - Descent(size);
    return {width, height};
}

Vec2 Font::Layout(std::string_view utf8, float size, TextAlignment alignment, std::vector<GlyphQuad>& out) const {
    auto lines = SplitLines(utf8);
    const float scale = size / bakeSize_;
    // All widths are needed before any glyph is placed, since centring and right alignment depend
    // on the widest line.
    std::vector<float> widths;
    float blockWidth = 0;
    for (const auto& line : lines) {
        widths.push_back(LineWidth(line, scale));
        blockWidth = std::max(blockWidth, widths.back());
    }
    const float invAtlas = 1.0f / kAtlasSize;
    // Puts the top of the first line at y 0, with its baseline one ascent below.
    float baseline = -Ascent(size);
    for (size_t l = 0; l < lines.size(); ++l) {
        // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when
        // right-aligned.
        float x = alignment == TextAlignment::Left     ? 0.0f
                  : alignment == TextAlignment::Center ? (blockWidth - widths[l]) * 0.5f
                                                       : blockWidth - widths[l];
        const auto& line = lines[l];
        for (size_t i = 0; i < line.size(); ++i) {
            const Glyph* g = Find(line[i]);
            if (!g) continue;
            const stbtt_packedchar& p = g->packed;
            // An empty box, such as a space, gets no quad but still advances x. The quad's lower
            // edge takes y1, because atlas rows run downwards through a glyph while layout y runs
            // up.
            if (p.x1 > p.x0 && p.y1 > p.y0) {
                // The packer's offsets are y down from the baseline.
                out.push_back({x + p.xoff * scale, baseline - p.yoff2 * scale, x + p.xoff2 * scale,
                               baseline - p.yoff * scale, p.x0 * invAtlas, p.y1 * invAtlas, p.x1 * invAtlas,
                               p.y0 * invAtlas});
            }
            x += p.xadvance * scale;
            if (i + 1 < line.size())
                x += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(line[i]), static_cast<int>(line[i + 1])) *
                     impl_->kernScale * scale;
        }
        if (l + 1 < lines.size()) baseline -= LineHeight(size);
    }
    float height = LineHeight(size) * (lines.size() - 1) + Ascent(size) - Descent(size);
    return {blockWidth, height};
}

}  // namespace engine
