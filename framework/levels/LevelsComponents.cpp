/*
 * Binds content names to the level types and to the members content may fill in. Each Register
 * call opens a chain whose Field calls pair a text key with a member pointer. The key and the C++
 * name are separate: renaming a member leaves content working as long as the string here stays the
 * same.
 */
#include "framework/levels/LevelsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/LevelRecipe.h"
#include "framework/levels/LevelSlice.h"
#include "framework/levels/PlayerSpawner.h"

namespace Brindle {

void RegisterLevelsComponents(engine::ComponentRegistry& registry) {
    registry.Register<LevelSlice>("LevelSlice").Field("edge", &LevelSlice::edge);
    registry.Register<PlayerSpawner>("PlayerSpawner").Field("spawner", &PlayerSpawner::spawner);
    registry.Register<LevelCreator>("LevelCreator")
        .Field("player", &LevelCreator::player)
        .Field("useTestLevel", &LevelCreator::useTestLevel)
        .Field("testLevel", &LevelCreator::testLevel);
    registry.Register<LevelRecipe>("LevelRecipe")
        .Field("minLevel", &LevelRecipe::minLevel)
        .Field("startGround", &LevelRecipe::startGround)
        .Field("endGround", &LevelRecipe::endGround)
        .Field("requireds", &LevelRecipe::requireds)
        .Field("random", &LevelRecipe::random)
        .Field("randomSlices", &LevelRecipe::randomSlices);
}

}  // namespace Brindle
