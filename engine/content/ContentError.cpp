/*
 * Builds the messages for content that does not decode: ThrowExpected words the mismatch at a JSON
 * pointer, and PositionedError later turns that pointer into a line and column.
 */
#include "engine/content/ContentError.h"

#include <nlohmann/json.hpp>

#include "engine/content/JsonLocator.h"

namespace engine {

// Needs the same text the value was parsed from, since the position is found by searching it
// again.
ContentError PositionedError(const std::string& file, std::string_view text, const FieldError& error) {
    TextPosition p = LocateJsonPointer(text, error.Pointer());
    return ContentError(file, p.line, p.column, error.what());
}

const char* JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a number";
        // 3 is "a whole number", but 3.0 is stored as a float and reported as "a number".
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        default: return "something else";
    }
}

void ThrowExpected(const std::string& pointer, const std::string& expected, const nlohmann::json& got) {
    // Only a flat value is shown: dumping a deep one recurses, and says little anyway.
    bool flat = true;
    if (got.is_structured())
        for (const auto& item : got) flat = flat && !item.is_structured();
    std::string shown = flat ? got.dump() : got.is_object() ? "{...}" : "[...]";
    // Up to 40 bytes are shown whole; 41 become the first 37 plus "...", 40 again.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    throw FieldError(pointer, "expected " + expected + ", found " + JsonTypeName(got) + " " + shown);
}

}  // namespace engine
