#pragma once
// Reading content text as JSON with every fault positioned, for all of the content loaders and
// the SDK settings file: a file that cannot be read, a syntax error, a number beyond double range
// ("1e400") and nesting deeper than kMaxJsonDepth each become one ContentError naming
// `file:line:col`. The depth limit keeps every recursive walk over the result (reading, dumping in
// messages, cloning) far from the end of the stack.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

constexpr int kMaxJsonDepth = 128;

// `display` names the text in messages.
nlohmann::json ParseJsonText(std::string_view text, const std::string& display);

// The whole file, or ContentError(display, "cannot open the file") for anything that is not a
// readable regular file (a folder, a device such as /dev/zero) or longer than `maxBytes`.
std::string ReadTextFile(const std::string& file, const std::string& display, std::size_t maxBytes = 64u << 20);

// A JSON-pointer reference token for `key`: "~" and "/" escaped as "~0" and "~1".
std::string JsonPointerToken(std::string_view key);

}  // namespace engine
