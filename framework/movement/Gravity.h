#pragma once
// Sets the physics world's gravity when created, and again from scene bindings.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace Brindle {

class Gravity : public engine::Behaviour {
public:
    engine::Vec3 gravity{0, -9.81f, 0};

    // Gravity becomes (0, g, 0).
    void ChangeGravity(float g);

    void OnCreate() override;
};

}  // namespace Brindle
