/*
 * Turns a byte offset or a JSON pointer into a line and column by scanning the raw text.
 * LocateJsonPointer splits the pointer into tokens, then moves one Walker forward through the
 * text, going down a level per token and skipping the siblings before each match. If a token
 * matches nothing, the last value reached is reported, so a message about a missing key still
 * points at its parent.
 */
#include "engine/content/JsonLocator.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace engine {

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    TextPosition p{1, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') { ++p.line; p.column = 1; }
        else ++p.column;
    }
    return p;
}

namespace {

// A cursor over the text that checks bounds but not syntax. String and Skip leave i just past what
// they consumed.
struct Walker {
    std::string_view t;
    size_t i = 0;
    void Space() { while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i; }
    // Returns false without moving when no quote is here, which callers use to detect the end of
    // an object. A null out skips the string.
    bool String(std::string* out) {
        if (i >= t.size() || t[i] != '"') return false;
        ++i;
        while (i < t.size() && t[i] != '"') {
            // Taking the backslash and the next character together keeps an escaped quote from
            // ending the string.
            if (t[i] == '\\' && i + 1 < t.size()) {
                if (out) out->push_back(t[i + 1]);
                i += 2;
                continue;
            }
            if (out) out->push_back(t[i]);
            ++i;
        }
        ++i;
        return true;
    }
    void Skip() {
        Space();
        if (i >= t.size()) return;
        char c = t[i];
        if (c == '"') { String(nullptr); return; }
        if (c == '{' || c == '[') {
            int depth = 0;
            while (i < t.size()) {
                char d = t[i];
                // Strings are passed over whole, so a bracket inside one doesn't change depth: the
                // "]" in [1, "]"] is ignored.
                if (d == '"') { String(nullptr); continue; }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') { --depth; if (depth == 0) { ++i; return; } }
                ++i;
            }
            return;
        }
        while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    }
};

// A single pass decodes each escape once, so "~01" becomes "~1" and not "/".
std::string Unescape(std::string_view token) {
    std::string out;
    for (size_t k = 0; k < token.size(); ++k) {
        if (token[k] == '~' && k + 1 < token.size()) {
            out.push_back(token[k + 1] == '1' ? '/' : '~');
            ++k;
        } else {
            out.push_back(token[k]);
        }
    }
    return out;
}

}  // namespace

TextPosition LocateJsonPointer(std::string_view text, std::string_view pointer) {
    std::vector<std::string> tokens;
    // Starts after the leading slash: "/objects/3" gives "objects" and "3". An empty pointer gives
    // no tokens and so locates the root.
    size_t start = 1;
    while (start <= pointer.size() && !pointer.empty()) {
        size_t slash = pointer.find('/', start);
        tokens.push_back(Unescape(pointer.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    Walker w{text};
    w.Space();
    size_t found = w.i;
    for (const std::string& tok : tokens) {
        w.Space();
        if (w.i >= text.size()) break;
        bool matched = false;
        if (text[w.i] == '{') {
            ++w.i;
            for (;;) {
                w.Space();
                std::string key;
                if (!w.String(&key)) break;
                w.Space();
                if (w.i < text.size() && text[w.i] == ':') ++w.i;
                w.Space();
                // The cursor is already on the matched key's value, where the next token
                // continues.
                if (key == tok) { matched = true; break; }
                w.Skip();
                w.Space();
                if (w.i < text.size() && text[w.i] == ',') ++w.i;
                else break;
            }
        } else if (text[w.i] == '[') {
            ++w.i;
            size_t index = 0;
            // A token that is no index in range (letters, too many digits) matches no element.
            size_t want = static_cast<size_t>(-1);
            auto [end, error] = std::from_chars(tok.data(), tok.data() + tok.size(), want);
            // from_chars stops at the first non-digit, so the end check is what refuses "3x".
            if (tok.empty() || error != std::errc() || end != tok.data() + tok.size()) want = static_cast<size_t>(-1);
            for (;;) {
                w.Space();
                if (w.i >= text.size() || text[w.i] == ']') break;
                if (index == want) { matched = true; break; }
                w.Skip();
                w.Space();
                if (w.i < text.size() && text[w.i] == ',') ++w.i;
                else break;
                ++index;
            }
        }
        if (!matched) break;
        w.Space();
        // Moves only after a match; on a miss, found still marks the enclosing value.
        found = w.i;
    }
    return PositionOfOffset(text, found);
}

}  // namespace engine
