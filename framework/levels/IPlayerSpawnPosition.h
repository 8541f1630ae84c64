#pragma once
// A built level that offers a spawn point for the player.

namespace Brindle {

class PlayerSpawner;

class IPlayerSpawnPosition {
public:
    virtual ~IPlayerSpawnPosition() = default;
    // Null when the level has none.
    virtual Brindle::PlayerSpawner* PlayerSpawner() const = 0;
};

}  // namespace Brindle
