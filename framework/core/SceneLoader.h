#pragma once
// Reloads the active scene, by its name, at the end of the current frame (never in the middle of
// one). Reached with ServiceContainer::GetFromScene<SceneLoader>() or bound in the scene. The
// reload unloads the old scene, which empties the container's scene caches, and the new scene
// builds the level for the stored level number.

#include "engine/scene/Component.h"

namespace Brindle {

class SceneLoader : public engine::Behaviour {
public:
    void Reload();
};

}  // namespace Brindle
