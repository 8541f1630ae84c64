#include "framework/services/CurrencyService.h"

#include "engine/storage/KeyValueStore.h"

namespace Brindle {

int CurrencyService::Current() const { return engine::KeyValueStore::Instance().GetInt(Key, 0); }

void CurrencyService::SetCurrent(int value) { engine::KeyValueStore::Instance().SetInt(Key, value); }

}  // namespace Brindle
