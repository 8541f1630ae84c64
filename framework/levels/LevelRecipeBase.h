#pragma once
// Base of every stored level recipe: the level list is a list of these, loaded from the
// resource folder "Levels".

#include <random>
#include <string>

#include "engine/content/Asset.h"
#include "framework/levels/ILevelRecipe.h"

namespace Brindle {

class LevelRecipeBase : public engine::Asset, public ILevelRecipe {
public:
    // The generator behind every random pick of a recipe (templates, slices). Seeded from the
    // device at first use; tests reseed it to make builds repeatable.
    static std::mt19937& Random();

protected:
    // A uniformly chosen index below `count` (count > 0).
    static size_t PickIndex(size_t count);
    // "content/resources/Levels/Level01.json", or a name for recipes made in code.
    std::string DisplayName() const;
};

}  // namespace Brindle
