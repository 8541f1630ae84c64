#pragma once
// How long the container keeps a service it created.

#include <cstdint>

namespace Brindle {

enum class ServiceType : int32_t {
    SINGLE = 0,    // one object for the whole process
    INSTANCE = 1,  // a new object on every request, never kept
    SECTION = 2,   // one object per scene: dropped when a scene is unloaded
};

}  // namespace Brindle
