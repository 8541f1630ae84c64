#pragma once
// Warns the player before a guard can catch them: while the guard on the same object
// (Watcher::SeesPlayer) has the player in clear sight inside its capture cone, the cone is drawn
// with `alertMaterial` and `mark` (a sign over the guard's head) is shown; otherwise the cone
// keeps the material it was loaded with and the mark is hidden. `onSpotted` is invoked each
// time the guard starts seeing the player (a sound, a buzz).
//
// Only a watching guard is read: once the guard has caught someone (it disables itself) the
// cone and the mark are left to the capture's own bindings.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine

namespace Brindle::Puffgrove {

class Watcher;

class WatcherAlert : public engine::Behaviour {
public:
    // Set in the scene; `watcher` defaults to the one on this object.
    Watcher* watcher = nullptr;
    engine::Renderer* cone = nullptr;
    engine::Material* alertMaterial = nullptr;
    engine::SceneObject* mark = nullptr;
    engine::BindableEvent<> onSpotted;

    // Whether the warning is showing.
    bool Showing() const { return showing_; }

    void OnStart() override;
    void OnFrame() override;

private:
    void Show(bool on);

    engine::Material* calmMaterial_ = nullptr;
    bool showing_ = false;
};

}  // namespace Brindle::Puffgrove
