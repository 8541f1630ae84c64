#pragma once
// A content file that cannot be used. what() is the one message shown to the person:
// "content/scenes/Game.json:14:9: unknown component type \"Watchr\"".

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, int column, std::string message)
        : std::runtime_error(Format(file, line, column, message)), file_(std::move(file)), line_(line),
          column_(column), message_(std::move(message)) {}
    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Message() const { return message_; }

private:
    static std::string Format(const std::string& f, int l, int c, const std::string& m) {
        if (l <= 0) return f + ": " + m;
        return f + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + m;
    }
    std::string file_;
    int line_, column_;
    std::string message_;
};

// Thrown while decoding a value; the loader adds the file and the position of `pointer`.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string pointer, const std::string& message)
        : std::runtime_error(message), pointer_(std::move(pointer)) {}
    const std::string& Pointer() const { return pointer_; }

private:
    std::string pointer_;
};

// `error`, raised while decoding `text`, as a ContentError of `file` at the place its pointer
// names in the text.
ContentError PositionedError(const std::string& file, std::string_view text, const FieldError& error);

// "a string", "a whole number", ...: what a JSON value is, for messages.
const char* JsonTypeName(const nlohmann::json& j);
// FieldError(pointer, "expected <expected>, found <what j is> <j, shortened>").
[[noreturn]] void ThrowExpected(const std::string& pointer, const std::string& expected, const nlohmann::json& got);

}  // namespace engine
