#include "engine/ui/Text.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Font& Text::FontFor(FontStyle style) { return style == FontStyle::Normal ? Font::Default() : Font::Bold(); }

std::string Text::Wrap(const Font& font, std::string_view source, float size, float maxWidth) {
    std::string out;
    out.reserve(source.size());
    size_t lineStart = 0;  // in `out`
    size_t i = 0;
    while (i <= source.size()) {
        size_t end = source.find_first_of(" \n", i);
        if (end == std::string_view::npos) end = source.size();
        std::string_view word = source.substr(i, end - i);
        const bool lineHasWords = out.size() > lineStart;
        std::string candidate = out.substr(lineStart);
        if (lineHasWords) candidate += ' ';
        candidate += word;
        if (lineHasWords && font.Measure(candidate, size).x > maxWidth) {
            out += '\n';
            lineStart = out.size();
        } else if (lineHasWords) {
            out += ' ';
        }
        out += word;
        if (end < source.size() && source[end] == '\n') {
            out += '\n';
            lineStart = out.size();
        }
        i = end + 1;
    }
    return out;
}

float Text::FittedSize(Vec2 rectSize) const {
    if (!bestFit || text.empty()) return fontSize;
    const Font& font = FontFor(fontStyle);
    float size = fontSize;
    const float floor = std::min(minFontSize, fontSize);
    // Shrinks in 5% steps: a handful of measures for a label, only when it does not fit.
    while (size > floor) {
        Vec2 block = font.Measure(Lines(size, rectSize), size);
        if (block.x <= rectSize.x + 0.5f && block.y <= rectSize.y + 0.5f) break;
        size = std::max(floor, size * 0.95f);
    }
    return size;
}

std::string Text::Lines(float drawnSize, Vec2 rectSize) const {
    if (!wrap) return text;
    return Wrap(FontFor(fontStyle), text, drawnSize, rectSize.x);
}

void Text::Draw(RenderDevice& device) {
    RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->DrawnRect();
    const Vec2 scale = rt->DrawnPixelScale();
    Cache& c = cache_;
    if (c.text != text || c.fontSize != fontSize || c.style != fontStyle || c.wrap != wrap || c.bestFit != bestFit ||
        c.minFontSize != minFontSize || !(c.rectSize == rt->Size())) {
        c = {text, fontSize, fontStyle, wrap, bestFit, minFontSize, rt->Size(), 0, {}};
        c.size = FittedSize(rt->Size());
        c.lines = Lines(c.size, rt->Size());
    }
    const float size = c.size;
    const std::string& lines = c.lines;
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // TextAnchor runs Upper/Middle/Lower by Left/Center/Right
    const Vec2 pivot{column * 0.5f, 1.0f - row * 0.5f};
    const Vec2 position{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const TextAlignment align = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    const float pixels = size * std::fabs(scale.y);
    const Font& font = FontFor(fontStyle);
    if (shadowColor.a > 0) {
        Color shadow = shadowColor;
        shadow.a *= DrawColor().a;
        device.DrawText(font, lines, position + Vec2{shadowOffset.x * scale.x, shadowOffset.y * scale.y}, pixels,
                        shadow, align, pivot);
    }
    device.DrawText(font, lines, position, pixels, DrawColor(), align, pivot);
}

}  // namespace engine
