#include <gtest/gtest.h>

#include "engine/render/Font.h"

#include <string_view>
#include <vector>

using namespace engine;

namespace {

// Measure walks the text without building lines; Layout builds them. Both must give the same
// block for every kind of text a label holds.
TEST(FontTest, MeasureGivesTheBlockLayoutDraws) {
    const Font& font = Font::Default();
    constexpr std::string_view kTexts[] = {
        "",
        "Tap",
        "AVAVA To Wa",             // kerning pairs
        "One\nTwo words\nThree",   // widest line in the middle
        "trailing\n",              // an empty last line still counts its height
        "\n\nlead",
        "crlf\r\nline",            // '\r' is not part of a line, nor does it break kerning
        "caf\xc3\xa9 \xe2\x98\x85", // two- and three-byte characters
        "bad \xc3 byte \xff end",  // malformed sequences read as '?'
        "\xe2\x82",                // cut short at the end
    };
    for (float size : {12.0f, 40.0f}) {
        for (std::string_view text : kTexts) {
            std::vector<GlyphQuad> quads;
            const Vec2 laid = font.Layout(text, size, TextAlignment::Left, quads);
            const Vec2 measured = font.Measure(text, size);
            EXPECT_FLOAT_EQ(measured.x, laid.x) << '"' << text << "\" at " << size;
            EXPECT_FLOAT_EQ(measured.y, laid.y) << '"' << text << "\" at " << size;
        }
    }
}

}  // namespace
