#include "game/levels/LevelDataPayload.h"

#include <cmath>

#include "framework/levels/PlayerSpawner.h"

namespace Brindle::Puffgrove {

LevelDataPayload::LevelDataPayload(float oneStar, float twoStars, float threeStars, Brindle::PlayerSpawner* spawner,
                                   engine::SceneObject* levelGameObject)
    : oneStar(oneStar),
      twoStars(twoStars),
      threeStars(threeStars),
      playerStartPosition(spawner ? spawner->Position() : engine::Vec3{}),
      spawner_(spawner),
      levelGameObject_(levelGameObject) {}

float LevelDataPayload::GetValueStarsFrom(int total, float star) {
    // Stored in a float on purpose: the rounding of the single-precision product is part of the
    // thresholds designers tuned (0.53 of 100 is 52).
    float product = static_cast<float>(total) * star;
    return std::floor(product);
}

}  // namespace Brindle::Puffgrove
