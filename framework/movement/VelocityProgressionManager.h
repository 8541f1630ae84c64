#pragma once
// Raises a motor's top speed with the level reached: on start, the IMotor on `motor` goes from
// its own top speed m at level 0 toward maxVelocty, reached at levelPlatau and kept from there:
//   MaxVelocity = m + (maxVelocty - m) x clamp(level / levelPlatau, 0, 1)
// The level is the stored current level (LevelService). Without `motor`, or without an IMotor
// on it, nothing changes. A levelPlatau of 0 or less counts every level as past the plateau.

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Brindle {

class LevelService;

class VelocityProgressionManager : public engine::Behaviour {
public:
    // Set in the scene.
    engine::SceneObject* motor = nullptr;
    int levelPlatau = 30;
    float maxVelocty = 30;
    // Fetched on creation with GetSingle.
    LevelService* levelService = nullptr;

    void SetVelocity();

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Brindle
