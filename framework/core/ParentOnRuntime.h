#pragma once
// Moves its own object under `parent` on creation, keeping its world position. Without a parent
// the object becomes a root of its scene.

#include "engine/scene/Component.h"

namespace engine { class Transform; }

namespace Brindle {

class ParentOnRuntime : public engine::Behaviour {
public:
    engine::Transform* parent = nullptr;

    void OnCreate() override;
};

}  // namespace Brindle
