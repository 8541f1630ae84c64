#pragma once
// Steers the object sideways (world x) by the drag of the scene's TouchInputManager: each step
// moves by the last frame's horizontal drag (a share of the screen width) x sensibility x
// velocity x the step length. The object stays strictly inside the lane |x| < horizontalLimit:
// a step that would reach or cross the edge is dropped whole rather than shortened, so the
// character stops short of the edge by up to one step. The drag is read once a frame, so every
// physics step of a frame applies the same drag.

#include "framework/movement/MovementComposition.h"

namespace Brindle {

class TouchInputManager;

class PhysicHorizontalMovement : public MovementComposition {
public:
    // Set in the scene.
    float velocity = 10;
    float sensibility = 10;
    float horizontalLimit = 5;
    // The scene's (ServiceContainer::GetFromScene) on start unless content names one; without
    // one nothing steers.
    TouchInputManager* inputManager = nullptr;

    bool CanMove() const { return canMove_; }
    void SetCanMove(bool value) { canMove_ = value; }

    engine::Vec3 Process(float deltaTime, engine::Vec3 currentPosition) override;

    void OnStart() override;

private:
    bool canMove_ = true;
};

}  // namespace Brindle
