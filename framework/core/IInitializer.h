#pragma once
// A service that needs several frames to get ready: Initialize() returns a routine that the
// caller runs (Behaviour::StartRoutine) until it ends.

#include "engine/time/Routine.h"

namespace Brindle {

class IInitializer {
public:
    virtual ~IInitializer() = default;
    virtual engine::Routine Initialize() = 0;
};

}  // namespace Brindle
