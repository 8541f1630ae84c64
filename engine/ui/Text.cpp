/*
 * Lays out a label and hands the lines to the render device. Draw() compares the label's inputs
 * with its cache and calls Fit() only on a difference; Fit() tries sizes through LinesInto(),
 * which wraps or copies the text. Layout uses canvas units and pixels come in only at drawing, so
 * a new drawing scale alone needs no new layout.
 */
#include "engine/ui/Text.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Font& Text::FontFor(FontStyle style) { return style == FontStyle::Normal ? Font::Default() : Font::Bold(); }

std::string Text::Wrap(const Font& font, std::string_view source, float size, float maxWidth) {
    std::string out;
    Wrap(font, source, size, maxWidth, out);
    return out;
}

void Text::Wrap(const Font& font, std::string_view source, float size, float maxWidth, std::string& out) {
    out.clear();
    out.reserve(source.size());
    size_t lineStart = 0;  // in `out`
    size_t i = 0;
    // The <= gives the text after the last separator its turn, even when it is empty, and i = end
    // + 1 then ends the loop.
    while (i <= source.size()) {
        size_t end = source.find_first_of(" \n", i);
        if (end == std::string_view::npos) end = source.size();
        std::string_view word = source.substr(i, end - i);
        if (out.size() > lineStart) {
            // Tried in place: the word joins the line unless that makes it too wide.
            const size_t joint = out.size();
            out += ' ';
            out += word;
            if (font.Measure(std::string_view(out).substr(lineStart), size).x > maxWidth) {
                // Only the joining space changes, so the word already in place becomes the start
                // of the next line.
                out[joint] = '\n';
                lineStart = joint + 1;
            }
        } else {
            // A line's first word is not measured, so one that is too wide stays whole. A leading
            // space yields an empty word and disappears.
            out += word;
        }
        if (end < source.size() && source[end] == '\n') {
            out += '\n';
            lineStart = out.size();
        }
        i = end + 1;
    }
}

float Text::FittedSize(Vec2 rectSize) const {
    std::string lines;
    return Fit(rectSize, lines);
}

std::string Text::Lines(float drawnSize, Vec2 rectSize) const {
    std::string lines;
    LinesInto(drawnSize, rectSize, lines);
    return lines;
}

void Text::LinesInto(float drawnSize, Vec2 rectSize, std::string& lines) const {
    if (wrap)
        Wrap(FontFor(fontStyle), text, drawnSize, rectSize.x, lines);
    else
        lines.assign(text);
}

float Text::Fit(Vec2 rectSize, std::string& lines) const {
    if (!bestFit || text.empty()) {
        LinesInto(fontSize, rectSize, lines);
        return fontSize;
    }
    const Font& font = FontFor(fontStyle);
    float size = fontSize;
    float linesAt = -1;  // the size `lines` was laid out for
    // A minimum above fontSize must not enlarge the text.
    const float floor = std::min(minFontSize, fontSize);
    // Shrinks in 5% steps: a handful of measures for a label, only when it does not fit.
    while (size > floor) {
        LinesInto(size, rectSize, lines);
        linesAt = size;
        Vec2 block = font.Measure(lines, size);
        if (block.x <= rectSize.x + 0.5f && block.y <= rectSize.y + 0.5f) break;
        // From 40 the sizes run 38, 36.1 and so on, ending exactly at the floor if nothing fits
        // sooner.
        size = std::max(floor, size * 0.95f);
    }
    // Reaching the floor ends the loop with the lines still broken for the size before.
    if (linesAt != size) LinesInto(size, rectSize, lines);
    return size;
}

void Text::Draw(RenderDevice& device) {
    RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->DrawnRect();
    const Vec2 scale = rt->DrawnPixelScale();
    Cache& c = cache_;
    if (c.text != text || c.fontSize != fontSize || c.style != fontStyle || c.wrap != wrap || c.bestFit != bestFit ||
        c.minFontSize != minFontSize || !(c.rectSize == rt->Size())) {
        c.text.assign(text);
        c.fontSize = fontSize;
        c.style = fontStyle;
        c.wrap = wrap;
        c.bestFit = bestFit;
        c.minFontSize = minFontSize;
        c.rectSize = rt->Size();
        c.size = Fit(c.rectSize, c.lines);
    }
    const float size = c.size;
    const std::string& lines = c.lines;
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // TextAnchor runs Upper/Middle/Lower by Left/Center/Right
    // Upper right has column 2 and row 0, giving (1, 1), since y runs upward.
    const Vec2 pivot{column * 0.5f, 1.0f - row * 0.5f};
    const Vec2 position{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    const TextAlignment align = column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
    // A mirrored scale is negative, but the text height must not be.
    const float pixels = size * std::fabs(scale.y);
    const Font& font = FontFor(fontStyle);
    if (shadowColor.a > 0) {
        Color shadow = shadowColor;
        // The shadow fades with the text: alpha 0.5 on both gives 0.25. It is drawn first so the
        // text covers it.
        shadow.a *= DrawColor().a;
        device.DrawText(font, lines, position + Vec2{shadowOffset.x * scale.x, shadowOffset.y * scale.y}, pixels,
                        shadow, align, pivot);
    }
    device.DrawText(font, lines, position, pixels, DrawColor(), align, pivot);
}

}  // namespace engine
