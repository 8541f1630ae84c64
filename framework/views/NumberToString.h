#pragma once
// Ready-made digit strings, so that showing a number every frame builds no new string.
//
//   NumberToString labels(3, "L");    // "L0" "L1" "L2" "L3"
//   labels.GetNumberToString(2);      // "L2"; outside 0..max the empty string
//   std::string digits[5];
//   NumberToString::GetStrings(407, digits);  // "7" "0" "4", returns 3
//
// Returned references stay valid for the life of the instance (static ones for the process).

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

class NumberToString {
public:
    // "0" to "9", built once at static initialisation.
    static const std::array<std::string, 10> NUMBERS;

    // Prepares prefix + i + sufix for every i from 0 to `max` (none when `max` is negative).
    explicit NumberToString(int max = 10, std::string_view prefix = {}, std::string_view sufix = {});

    int Max() const { return max_; }
    // numbers[number] for 0 <= number <= max, otherwise the empty string.
    const std::string& GetNumberToString(int number) const;
    // NUMBERS[number] for 0 <= number <= 9, otherwise the empty string.
    static const std::string& GetNumberString(int number);
    // Writes the decimal digits of `number` into `strings`, least significant first, as
    // one-character strings, and returns how many it wrote: 0 for a number below 1; at most
    // strings.size(), the higher digits being dropped.
    static int GetStrings(int number, std::span<std::string> strings);

private:
    int max_;
    std::vector<std::string> numbers_;
};

}  // namespace Brindle
