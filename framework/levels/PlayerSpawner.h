#pragma once
// The player's start inside a level template.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine { class Transform; }

namespace Brindle {

class PlayerSpawner : public engine::Behaviour {
public:
    // Marks the start; without one the spawner's own object marks it.
    engine::Transform* spawner = nullptr;

    // World position of the start.
    engine::Vec3 Position() const;
    // Its position relative to its parent.
    engine::Vec3 LocalPosition() const;
};

}  // namespace Brindle
