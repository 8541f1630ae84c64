#pragma once
// Fires a vibration cue through the scene's HapticsManager when an event bound in the scene calls
// it; does nothing in a scene without a manager, and for a type outside LIGHT..FAIL.

#include "engine/scene/Component.h"
#include "framework/services/HapticType.h"

namespace Brindle {

class HapticAction : public engine::Behaviour {
public:
    // Set in content as "hapticType" (a scene file's "type" key names the component).
    HapticType type = HapticType::LIGHT;

    void Execute(HapticType type);
    // With this component's own `type`.
    void Execute();
    // The cue whose HapticType value equals `type`, for events that carry a number.
    void Execute(int type);
    void ExecuteLight() { Execute(HapticType::LIGHT); }
    void ExecuteMedium() { Execute(HapticType::MEDIUM); }
    void ExecuteHeavy() { Execute(HapticType::HEAVY); }
    void ExecuteSuccess() { Execute(HapticType::SUCCESS); }
    void ExecuteFailure() { Execute(HapticType::FAIL); }
};

}  // namespace Brindle
