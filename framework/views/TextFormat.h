#pragma once
// Fills the numbered places {0}, {1}, ... of a display format with whole numbers, every time
// each place occurs; places without a value stay as written.

#include <initializer_list>
#include <string>

namespace Brindle {

std::string FormatNumbers(std::string format, std::initializer_list<int> values);

}  // namespace Brindle
