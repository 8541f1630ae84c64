#pragma once
// The scene's front for vibration cues, found with ServiceContainer::GetFromScene; each cue
// forwards to the Haptics service.

#include "engine/scene/Component.h"

namespace Brindle {

class Haptics;

class HapticsManager : public engine::Behaviour {
public:
    // Through ServiceContainer::Resolve on every access.
    Brindle::Haptics& Haptics() const;

    void Light();
    void Medium();
    void Heavy();
    void Success();
    void Failure();
};

}  // namespace Brindle
