#pragma once
// Raises `action` when the player taps this object: in every frame in which the primary pointer
// goes down, a ray from the main camera through the pointer, of unlimited length and seeing
// only colliders on this object's own layer, must hit a collider of this very object first. A
// collider of another object in front, on the same layer, takes the tap.
//
// The camera is the scene's main camera, taken on creation unless content names one; if there
// is none yet then, the main camera at the time of the tap is used.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Brindle {

class OnTouchAction : public engine::Behaviour {
public:
    engine::BindableEvent<> action;
    engine::Camera* mainCamera = nullptr;
    engine::Transform* _tranform = nullptr;  // this object's, taken on creation

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Brindle
