/*
 * Checks all templates in levelPrefabs first, then clones one picked entry into the active scene
 * and wraps the clone, its spawner and the star shares in a LevelDataPayload.
 */
#include "game/levels/FartLevelRecipe.h"

#include "engine/content/ContentError.h"
#include "engine/content/Prefab.h"
#include "engine/scene/Runtime.h"
#include "framework/levels/PlayerSpawner.h"
#include "game/levels/LevelDataPayload.h"

namespace Brindle::Puffgrove {

std::unique_ptr<ILevel> FartLevelRecipe::CreateLevel() {
    if (levelPrefabs.empty()) throw engine::ContentError(DisplayName(), 0, 0, "levelPrefabs is empty");
    // The whole list is checked, not just the pick, so one bad entry stops every build instead of
    // only those that happen to draw it.
    for (const engine::Prefab* p : levelPrefabs) {
        if (!p) throw engine::ContentError(DisplayName(), 0, 0, "levelPrefabs holds an empty entry");
        // Checked on the template so that a broken one is reported before anything is cloned.
        if (!p->Root().GetComponentInChildren<PlayerSpawner>(false))
            throw engine::ContentError(DisplayName(), 0, 0,
                                       "level template \"" + p->AssetPath() + "\" has no active PlayerSpawner");
    }
    const engine::Prefab& chosen = *levelPrefabs[PickIndex(levelPrefabs.size())];
    engine::Scene& scene = engine::Runtime::Current()->ActiveScene();
    const engine::Transform& pose = chosen.Root().GetTransform();
    engine::SceneObject& level = scene.Instantiate(chosen.Root(), pose.Position(), pose.Rotation());
    // Looked up again in the clone: the spawner found by the check above belongs to the template,
    // not to this level.
    PlayerSpawner* spawner = level.GetComponentInChildren<PlayerSpawner>(false);
    return std::make_unique<LevelDataPayload>(oneStars, twoStars, threeStars, spawner, &level);
}

}  // namespace Brindle::Puffgrove
