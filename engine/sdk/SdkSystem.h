#pragma once
// Ticks the SDK stand-ins that complete work on later frames (the social SDK's initialisation).

#include "engine/scene/System.h"

namespace engine {

class SdkSystem final : public System {
public:
    void Update(float scaledDt, float realDt) override;
};

}  // namespace engine
