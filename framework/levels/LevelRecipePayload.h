/*
 * Carries a built level from LevelRecipe to LevelCreator, which holds it as an ILevel and reaches
 * the spawner through a dynamic_cast. Both pointers refer to scene objects and are not deleted
 * here.
 */
#pragma once
// The result of a chained level: its root and the start slice's spawner.

#include "framework/levels/ILevel.h"
#include "framework/levels/ILevelPayload.h"
#include "framework/levels/IPlayerSpawnPosition.h"

namespace Brindle {

class LevelRecipePayload : public ILevel, public ILevelPayload<LevelRecipePayload>, public IPlayerSpawnPosition {
public:
    LevelRecipePayload(Brindle::PlayerSpawner* spawner, engine::SceneObject* levelGameObject)
        : spawner(spawner), levelGameObject_(levelGameObject) {}

    engine::SceneObject* LevelGameObject() const override { return levelGameObject_; }
    LevelRecipePayload* Data() override { return this; }
    // The qualified type is needed because this method's name hides the class name.
    Brindle::PlayerSpawner* PlayerSpawner() const override { return spawner; }

    Brindle::PlayerSpawner* spawner;

private:
    engine::SceneObject* levelGameObject_;
};

}  // namespace Brindle
