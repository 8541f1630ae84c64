#pragma once
// Keeps the camera on its object framing the level: after the follow camera has moved (every
// physics step, later in the execution order), the camera's position is corrected on the
// ground plane so that
//   - the ground it sees stays within the level's bounds grown by `margin`, where the level is
//     wider or longer than the view (a narrower level is centred on that axis);
//   - the player never sits above the middle of the view, nor below `lowestPlayerShare` of
//     the view's height from its top (a shorter level gives way to the player).
// When the level is built, a follow camera on the same object is first put where it is heading
// (its target plus offset), so the level opens framed. The level's bounds are the drawn bounds of the object named `boundsObject` below the level's
// root (its floor), or else those of every solid collider of the level. Before a level exists,
// or with no camera, it does nothing.

#include <string>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine { class Transform; }

namespace Brindle {
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class LevelCameraFraming : public engine::Behaviour {
public:
    // After the follow camera (default order).
    static constexpr int kExecutionOrder = 50;

    // Set in the scene.
    engine::Transform* player = nullptr;
    std::string boundsObject = "Floor";
    float margin = 0.5f;
    float lowestPlayerShare = 0.85f;

    bool HasBounds() const { return hasBounds_; }
    const engine::Bounds& LevelBounds() const { return bounds_; }
    // Corrects the camera now (also called every physics step).
    void Frame();

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);

    engine::Bounds bounds_;
    bool hasBounds_ = false;
};

}  // namespace Brindle::Puffgrove
