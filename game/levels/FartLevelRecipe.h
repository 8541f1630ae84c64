#pragma once
// The game's recipe: one hand-built level template, picked at random from `levelPrefabs` on
// every build, cloned whole at the template's own pose, with the level's star shares.

#include <memory>
#include <vector>

#include "framework/levels/LevelRecipeBase.h"

namespace engine { class Prefab; }

namespace Brindle::Puffgrove {

class FartLevelRecipe : public LevelRecipeBase {
public:
    // Interchangeable templates; each root carries a LevelSlice (its edge is not used here) and
    // somewhere below it an active PlayerSpawner.
    std::vector<engine::Prefab*> levelPrefabs;
    int minLevel = 0;
    // Shares of the level's people for one, two and three stars, 0 to 1; no order is enforced.
    float oneStars = 0;
    float twoStars = 0;
    float threeStars = 0;

    int MinLevel() const override { return minLevel; }
    // A LevelDataPayload for a new top-level clone.
    std::unique_ptr<ILevel> CreateLevel() override;
};

}  // namespace Brindle::Puffgrove
