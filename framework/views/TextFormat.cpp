/*
 * Replaces numbered places in a format string, one value after another: "{0}/{1}" with 3 and 10
 * gives "3/10".
 */
#include "framework/views/TextFormat.h"

namespace Brindle {

std::string FormatNumbers(std::string format, std::initializer_list<int> values) {
    int index = 0;
    for (int v : values) {
        std::string key = "{";
        key.append(std::to_string(index++)).push_back('}');
        const std::string value = std::to_string(v);
        // The search resumes behind the inserted digits.
        for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at + value.size()))
            format.replace(at, key.size(), value);
    }
    return format;
}

}  // namespace Brindle
