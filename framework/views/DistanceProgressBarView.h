#pragma once
// A bar of how far an object has come toward a target along the world's forward axis (z):
// once loaded, every frame the slider shows (followed z - its z at load) / (target z - followed z
// at load), which the slider keeps within 0..1. Sideways and vertical motion do not count.
//
// Load() finds both objects by name (the first active object of that name anywhere in the scene;
// a name with '/' is a path from the roots) and starts from where the followed object is now; it
// may be called again to restart. If either object is missing the bar stops updating and keeps
// what it shows. When the target is level with the start (no distance to cover) the bar is full.

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace Brindle {

class DistanceProgressBarView : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Slider* slider = nullptr;
    std::string followObject;
    std::string targetObject;
    bool autoLoad = false;
    // Taken by Load().
    engine::Vec3 targetPosition;
    engine::Transform* follow = nullptr;
    bool isLoaded = false;
    float distance = 0;
    float lastPosition = 0;

    void Load();

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Brindle
