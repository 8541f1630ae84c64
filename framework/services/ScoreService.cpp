/*
 * Holds the last score in memory and the best one in the key-value store.
 */
#include "framework/services/ScoreService.h"

#include "engine/storage/KeyValueStore.h"

namespace Brindle {

void ScoreService::SetScore(int value) {
    score_ = value;
    // With a best of 120, another 120 writes nothing and 121 replaces it.
    if (value > Best()) SetBest(value);
}

int ScoreService::Best() const { return engine::KeyValueStore::Instance().GetInt(Key, 0); }

void ScoreService::SetBest(int value) { engine::KeyValueStore::Instance().SetInt(Key, value); }

}  // namespace Brindle
