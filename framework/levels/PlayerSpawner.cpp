/*
 * Answers where the player starts, reading the marker transform when one is set and this object's
 * own transform otherwise.
 */
#include "framework/levels/PlayerSpawner.h"

#include "engine/scene/SceneObject.h"

namespace Brindle {

engine::Vec3 PlayerSpawner::Position() const {
    return spawner ? spawner->Position() : GetTransform().Position();
}

engine::Vec3 PlayerSpawner::LocalPosition() const {
    return spawner ? spawner->LocalPosition() : GetTransform().LocalPosition();
}

}  // namespace Brindle
