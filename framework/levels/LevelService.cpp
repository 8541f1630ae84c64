#include "framework/levels/LevelService.h"

#include "engine/storage/KeyValueStore.h"

namespace Brindle {

int LevelService::CurrentLevel() const {
    return engine::KeyValueStore::Instance().GetInt(Key, 1);
}

void LevelService::SetCurrentLevel(int level) {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetInt(Key, level);
    // A level reached is never lost to a power cut or a lost -wal file.
    store.Checkpoint();
}

bool LevelService::DidTutorial() const {
    return engine::KeyValueStore::Instance().GetInt(TutorialKey, 0) != 0;
}

void LevelService::SetDidTutorial(bool done) {
    engine::KeyValueStore::Instance().SetInt(TutorialKey, done ? 1 : 0);
}

}  // namespace Brindle
