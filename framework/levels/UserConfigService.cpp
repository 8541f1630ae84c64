/*
 * Translates the player's settings to and from integers in the shared key-value store, with 0 as
 * the default for each.
 */
#include "framework/levels/UserConfigService.h"

#include "engine/storage/KeyValueStore.h"

namespace Brindle {

bool UserConfigService::IsMuted() const {
    return engine::KeyValueStore::Instance().GetInt(MuteKey, 0) == 1;
}

void UserConfigService::SetIsMuted(bool muted) {
    engine::KeyValueStore::Instance().SetInt(MuteKey, muted ? 1 : 0);
}

int UserConfigService::SelectedSkinID() const {
    return engine::KeyValueStore::Instance().GetInt(SkinKey, 0);
}

void UserConfigService::SetSelectedSkinID(int id) {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    // Must come before the checkpoint, which can only cover writes already made.
    store.SetInt(SkinKey, id);
    // A skin picked is never lost to a power cut or a lost -wal file.
    store.Checkpoint();
}

// The stored flag is inverted: an absent key reads as 0, which is not 1, so haptics start on.
bool UserConfigService::HapticsOn() const {
    return engine::KeyValueStore::Instance().GetInt(HapticsOffKey, 0) != 1;
}

void UserConfigService::SetHapticsOn(bool on) {
    engine::KeyValueStore::Instance().SetInt(HapticsOffKey, on ? 0 : 1);
}

}  // namespace Brindle
