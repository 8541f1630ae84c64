#pragma once
// A built stealth level: its template clone, spawn point and star shares.

#include "engine/math/Vector.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/ILevelPayload.h"
#include "framework/levels/IPlayerSpawnPosition.h"

namespace Brindle::Puffgrove {

class LevelDataPayload : public ILevel, public ILevelPayload<LevelDataPayload>, public IPlayerSpawnPosition {
public:
    // Copies the shares; records the spawner's world position now (null spawner: the origin).
    LevelDataPayload(float oneStar, float twoStars, float threeStars, Brindle::PlayerSpawner* spawner,
                     engine::SceneObject* levelGameObject);

    engine::SceneObject* LevelGameObject() const override { return levelGameObject_; }
    LevelDataPayload* Data() override { return this; }
    Brindle::PlayerSpawner* PlayerSpawner() const override { return spawner_; }

    // The whole number of people, held in a float, that the share `star` of `total` amounts to:
    // the floor of the single-precision product, so 100 people at 0.53 give 52.
    static float GetValueStarsFrom(int total, float star);

    float oneStar;
    float twoStars;
    float threeStars;
    engine::Vec3 playerStartPosition;

private:
    Brindle::PlayerSpawner* spawner_;
    engine::SceneObject* levelGameObject_;
};

}  // namespace Brindle::Puffgrove
