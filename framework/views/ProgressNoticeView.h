#pragma once
// Tells the player, once per run, that progress is not being saved: the store is in memory only
// (no data folder, a read-only or unusable file) or a write has failed (a full disk). The
// `notice` object is hidden on creation and shown for `showSeconds` of real time the first
// frame the store is found not saving; later scenes of the same run show nothing.

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}

namespace Brindle {

class ProgressNoticeView : public engine::Behaviour {
public:
    // Set in the scene.
    engine::SceneObject* notice = nullptr;
    float showSeconds = 4;

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Tween hideCall_;
};

}  // namespace Brindle
