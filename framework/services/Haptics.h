#pragma once
// Vibration cues for the player's actions, each one call into the haptics library with its
// options left off: no plain-vibration fall-back on devices without haptics, no controller
// rumble, the default controller. Stateless: the on/off switch lives in the library for the
// life of the process and is not stored, so each launch starts with haptics on.

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class Haptics : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.Haptics";
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    void Light();
    void Medium();
    void Heavy();
    void Success();
    void Failure();
    // False silences every later cue until switched on again.
    void SetActive(bool active);
};

}  // namespace Brindle
