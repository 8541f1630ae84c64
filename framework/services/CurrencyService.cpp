#include "framework/services/CurrencyService.h"

#include "engine/storage/KeyValueStore.h"

namespace Brindle {

int CurrencyService::Current() const { return engine::KeyValueStore::Instance().GetInt(Key, 0); }

void CurrencyService::SetCurrent(int value) {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    store.SetInt(Key, value);
    // Currency earned or spent is never lost to a power cut or a lost -wal file.
    store.Checkpoint();
}

}  // namespace Brindle
