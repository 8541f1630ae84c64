#pragma once
// A recipe usable from level MinLevel() on.

#include <memory>

#include "framework/levels/ILevel.h"

namespace Brindle {

class ILevelRecipe {
public:
    virtual ~ILevelRecipe() = default;
    virtual int MinLevel() const = 0;
    // Builds a new level into the active scene on every call. Throws engine::ContentError, naming
    // the recipe's file, when the recipe cannot build (no templates, a template without the
    // components it needs); nothing is left in the scene then.
    virtual std::unique_ptr<ILevel> CreateLevel() = 0;
};

}  // namespace Brindle
