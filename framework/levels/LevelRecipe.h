#pragma once
// A level chained from slices: the start slice, the required slices in order, `random` slices
// drawn from a pool, then the end slice, each placed at the edge of the one before, all under
// a root named "Level" at the origin.

#include <memory>
#include <vector>

#include "framework/levels/LevelRecipeBase.h"

namespace engine { class Prefab; }

namespace Brindle {

class LevelSlice;

class LevelRecipe : public LevelRecipeBase {
public:
    int minLevel = 0;
    // Every template's root carries a LevelSlice; the start slice's root also the PlayerSpawner.
    engine::Prefab* startGround = nullptr;
    engine::Prefab* endGround = nullptr;
    std::vector<engine::Prefab*> requireds;
    // Number of random slices.
    int random = 0;
    std::vector<engine::Prefab*> randomSlices;

    int MinLevel() const override { return minLevel; }
    int Slices() const { return random + static_cast<int>(requireds.size()); }
    // The whole recipe is checked before anything is cloned, so a broken one leaves no half level.
    std::unique_ptr<ILevel> CreateLevel() override;

private:
    const LevelSlice& SliceOf(const engine::Prefab* prefab, const char* field) const;
};

}  // namespace Brindle
