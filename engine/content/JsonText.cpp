#include "engine/content/JsonText.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/JsonLocator.h"

namespace engine {

namespace {

using nlohmann::json;

// The offset of the first bracket that opens a level deeper than kMaxJsonDepth, or npos.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Builds the document like nlohmann's own parser, but keeps the position of the first fault
// instead of throwing: a number overflow carries no position in its exception.
class PositionedSax : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    explicit PositionedSax(json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        failed = true;
        message = error.what();
        // A syntax error is shown at the character that cannot continue the text; a number too
        // large at its first digit.
        bool overflow = message.find("number overflow") != std::string::npos;
        offset = overflow && position >= token.size() ? position - token.size() : (position > 0 ? position - 1 : 0);
        return false;
    }

    bool failed = false;
    size_t offset = 0;
    std::string message;
};

std::string Reason(const std::string& what) {
    // Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix;
    // the position is given in our own form.
    size_t start = what.find("] ");
    std::string rest = start == std::string::npos ? what : what.substr(start + 2);
    if (rest.rfind("parse error", 0) == 0) {
        size_t colon = rest.find(": ");
        if (colon != std::string::npos) rest = rest.substr(colon + 2);
    }
    return rest;
}

}  // namespace

json ParseJsonText(std::string_view text, const std::string& display) {
    if (size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
        TextPosition p = PositionOfOffset(text, deep);
        throw ContentError(display, p.line, p.column,
                           "nested deeper than " + std::to_string(kMaxJsonDepth) + " lists and objects");
    }
    json root;
    PositionedSax sax(root);
    json::sax_parse(text.begin(), text.end(), &sax);
    if (sax.failed) {
        TextPosition p = PositionOfOffset(text, sax.offset);
        throw ContentError(display, p.line, p.column, "not valid JSON: " + Reason(sax.message));
    }
    return root;
}

std::string ReadTextFile(const std::string& file, const std::string& display, std::size_t maxBytes) {
    std::error_code error;
    auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status))
        throw ContentError(display, 0, 0, error ? "cannot open the file" : "cannot open the file: not a regular file");
    auto size = std::filesystem::file_size(file, error);
    if (error) throw ContentError(display, 0, 0, "cannot open the file");
    if (size > maxBytes)
        throw ContentError(display, 0, 0, "the file is larger than " + std::to_string(maxBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(display, 0, 0, "cannot open the file");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string JsonPointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out.push_back(c);
    }
    return out;
}

}  // namespace engine
