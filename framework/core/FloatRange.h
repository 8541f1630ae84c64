#pragma once
// A range of floats designers set in content; GetRandom() draws uniformly from min to max + 0.1,
// both ends included (the extra tenth is how the range has always behaved in our games).

namespace Brindle {

struct FloatRange {
    float min = 0;
    float max = 0;

    float GetRandom() const;
};

}  // namespace Brindle
