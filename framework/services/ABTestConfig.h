#pragma once
// A stored asset naming the recipe of the A/B test variant to use:
//   {"type": "ABTestConfig", "test": "resources/ABTests/SpeedB"}

#include "engine/content/Asset.h"

namespace Brindle {

class ABTestRecipe;

class ABTestConfig : public engine::Asset {
public:
    ABTestRecipe* test = nullptr;

    ABTestRecipe* Test() const { return test; }
};

}  // namespace Brindle
