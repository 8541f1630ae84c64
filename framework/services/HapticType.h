#pragma once
// The five vibration cues, stored as int.

#include <cstdint>

namespace Brindle {

enum class HapticType : int32_t {
    LIGHT = 0,    // light impact
    MEDIUM = 1,   // medium impact
    HEAVY = 2,    // heavy impact
    SUCCESS = 3,  // success pattern
    FAIL = 4,     // failure pattern
};

}  // namespace Brindle
