/*
 * Gives recipes a shared random generator, created on first use, and a name for error messages.
 */
#include "framework/levels/LevelRecipeBase.h"

#include "engine/content/ContentPaths.h"

namespace Brindle {

std::mt19937& LevelRecipeBase::Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The distribution includes both ends, hence count - 1: a count of 3 yields 0, 1 or 2.
size_t LevelRecipeBase::PickIndex(size_t count) {
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    return pick(Random());
}

std::string LevelRecipeBase::DisplayName() const {
    if (AssetPath().empty()) return "level recipe made in code";
    return engine::ContentPaths::Display(AssetPath());
}

}  // namespace Brindle
