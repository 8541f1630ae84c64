#pragma once
// Sets the engine's target frame rate to `frameTarget` on creation.

#include "engine/scene/Component.h"

namespace Brindle {

class SetFramerateTarget : public engine::Behaviour {
public:
    int frameTarget = 0;

    void OnCreate() override;
};

}  // namespace Brindle
