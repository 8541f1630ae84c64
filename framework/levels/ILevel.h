#pragma once
// A level built by a recipe. The level creator owns it for the life of its scene; the root
// object belongs to the scene.

namespace engine { class SceneObject; }

namespace Brindle {

class ILevel {
public:
    virtual ~ILevel() = default;
    // The root object of the built level: people, detection areas and the spawn point lie below it.
    virtual engine::SceneObject* LevelGameObject() const = 0;
};

}  // namespace Brindle
