#pragma once
// Holds whether a level's progression counts as a victory for CheckProgression.

#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class ProgressionBar : public engine::Behaviour {
public:
    bool victory = false;

    void SetGood() { victory = true; }
};

}  // namespace Brindle::Puffgrove
