/*
 * Compares the stored level with a minimum and records the first request that passes.
 */
#include "framework/services/RequestReviewService.h"

#include "engine/storage/KeyValueStore.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"

namespace Brindle {

RequestReviewService::RequestReviewService() : levelManager(&ServiceContainer::Instance().GetSingle<LevelService>()) {}

void RequestReviewService::RequestReview(int minLevel) {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    // With minLevel 3, level 4 writes the flag; from then on the key reads 1 and nothing more is
    // written.
    if (levelManager->CurrentLevel() > minLevel && store.GetInt(Key, 0) == 0) store.SetInt(Key, 1);
}

}  // namespace Brindle
