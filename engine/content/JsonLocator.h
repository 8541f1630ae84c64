#pragma once
// Finds where a value sits in JSON text, for error messages: nlohmann-json keeps no positions,
// so we walk the text along a JSON pointer ("/objects/3/components/0/type").

#include <string>
#include <string_view>

namespace engine {

struct TextPosition {
    int line = 0;    // 1-based; 0 when unknown
    int column = 0;  // 1-based
};

TextPosition PositionOfOffset(std::string_view text, size_t offset);
// Position of the value at `pointer`, or of the deepest enclosing value found.
TextPosition LocateJsonPointer(std::string_view text, std::string_view pointer);

}  // namespace engine
