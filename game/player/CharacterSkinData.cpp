/*
 * Derives a skin's number from its asset path: the last path component is decoded from UTF-8 and
 * fed, as UTF-16 code units, to two alternating hash chains. Stored selections depend on the
 * result, so any change to decoding, seeds or order changes them.
 */
#include "game/player/CharacterSkinData.h"

namespace Brindle::Puffgrove {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing past it; malformed sequences give one U+FFFD per
// offending byte, as the common UTF-8 decoders do.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    // Plain char may be signed, which would turn bytes from 0x80 up into negative numbers.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) { length = 2; cp = b0 & 0x1F; minimum = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { length = 3; cp = b0 & 0x0F; minimum = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { length = 4; cp = b0 & 0x07; minimum = 0x10000; }
    else {
        ++i;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text; checking here keeps the loop below inside
    // it.
    if (i + static_cast<size_t>(length) > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh: E2
            // 41 gives U+FFFD, then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past Unicode's end. C0 80 decodes to 0, below
    // its minimum of 0x80, so it cannot pass for a terminator.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(length);
    return cp;
}

}  // namespace

std::string CharacterSkinData::Name() const {
    const std::string& path = AssetPath();
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CharacterSkinData::StringHash(std::string_view utf8) {
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    size_t position = 0;  // index of the next UTF-16 code unit
    auto take = [&](uint32_t unit) {
        // For "A" alone, h1 becomes 5381 * 33 = 177573, xor 65 = 177636, and h2 keeps its seed.
        if (position % 2 == 0) h1 = (h1 * 33u) ^ unit;
        else h2 = (h2 * 33u) ^ unit;
        ++position;
    };
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = DecodeUtf8(utf8, i);
        if (cp == 0) break;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair, one unit for each chain: U+1F600 leaves v = 0xF600 and
            // gives D83D, then DE00.
            char32_t v = cp - 0x10000;
            take(0xD800u + static_cast<uint32_t>(v >> 10));
            take(0xDC00u + static_cast<uint32_t>(v & 0x3FF));
        } else {
            take(static_cast<uint32_t>(cp));
        }
    }
    // Unsigned arithmetic makes the overflow wrap; sums from 2^31 up come out negative.
    uint32_t result = h1 + h2 * 1566083941u;
    return static_cast<int>(result);
}

}  // namespace Brindle::Puffgrove
