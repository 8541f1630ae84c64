/*
 * Serves number texts from prepared tables and splits numbers into digits.
 */
#include "framework/views/NumberToString.h"

namespace Brindle {

namespace {

// Lookups out of range return a reference to this string, so it must outlive the call.
const std::string kEmpty;

}  // namespace

const std::array<std::string, 10> NumberToString::NUMBERS = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

NumberToString::NumberToString(int max, std::string_view prefix, std::string_view sufix) : max_(max) {
    // With max -1 the table stays empty, and GetNumberToString refuses 0 as well, since 0 > -1.
    if (max < 0) return;
    numbers_.reserve(static_cast<size_t>(max) + 1);
    for (int i = 0; i <= max; ++i) {
        std::string entry(prefix);
        entry += std::to_string(i);
        entry += sufix;
        numbers_.push_back(std::move(entry));
    }
}

const std::string& NumberToString::GetNumberToString(int number) const {
    if (number < 0 || number > max_) return kEmpty;
    return numbers_[static_cast<size_t>(number)];
}

const std::string& NumberToString::GetNumberString(int number) {
    if (number < 0 || number > 9) return kEmpty;
    return NUMBERS[static_cast<size_t>(number)];
}

int NumberToString::GetStrings(int number, std::span<std::string> strings) {
    int written = 0;
    // A full span ends the loop early: 407 into two slots gives "7" "0" and returns 2.
    while (number > 0 && static_cast<size_t>(written) < strings.size()) {
        strings[static_cast<size_t>(written++)] = NUMBERS[static_cast<size_t>(number % 10)];
        number /= 10;
    }
    return written;
}

}  // namespace Brindle
