#pragma once
// Small numeric conveniences.

namespace Brindle {

class Utils {
public:
    // min <= value <= max, both ends included.
    static constexpr bool IsBetween(float value, float min, float max) { return min <= value && value <= max; }
};

}  // namespace Brindle
