#pragma once
// A text label in DejaVu Sans. `fontSize` is the font's pixel height in canvas units; the text
// sits in its rectangle by `alignment` and, with `wrap`, breaks between words to stay inside
// the rectangle's width. With `bestFit` a text too large for its rectangle is drawn smaller,
// down to `minFontSize`.
//
// Labels do not take the pointer unless `raycastTarget` is set, so a score over the play field
// does not swallow the player's touches.

#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    float minFontSize = 10;

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    // DejaVu Sans or DejaVu Sans Bold, loaded on first use (regular when the bold file is
    // missing). Throws like Font::Default when the regular font is missing.
    static Font& FontFor(FontStyle style);
    // `source` with line breaks put between words so that no line is wider than `maxWidth`
    // (a word wider than that stays whole on its own line).
    static std::string Wrap(const Font& font, std::string_view source, float size, float maxWidth);
    // The same into `out`, reusing its storage.
    static void Wrap(const Font& font, std::string_view source, float size, float maxWidth, std::string& out);

    // The size drawn (after bestFit) and the lines, for a rectangle of `size` canvas units.
    float FittedSize(Vec2 rectSize) const;
    std::string Lines(float drawnSize, Vec2 rectSize) const;

    void Draw(RenderDevice& device) override;

private:
    // The drawn size for a rectangle of `rectSize`, with the lines at that size left in `lines`.
    float Fit(Vec2 rectSize, std::string& lines) const;
    void LinesInto(float drawnSize, Vec2 rectSize, std::string& lines) const;

    // The last layout, reused while the text, style and rectangle stay the same; its strings
    // keep their storage, so a label whose text keeps changing (a counter) lays out without
    // allocating once they have grown.
    struct Cache {
        std::string text;
        float fontSize = -1;
        FontStyle style = FontStyle::Normal;
        bool wrap = true, bestFit = false;
        float minFontSize = 0;
        Vec2 rectSize{};
        float size = 0;
        std::string lines;
    };
    Cache cache_;
};

}  // namespace engine
