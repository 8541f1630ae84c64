#pragma once
// The player's personal settings, kept in the key-value store. Nothing is cached: every read goes
// to engine::KeyValueStore::Instance() and every write is stored at once.
//
// Stored keys: MuteKey ("_MUTED_", muted only when it holds exactly 1; absent is not muted) and
// SkinKey ("_SKIN_", the chosen skin's identity number, 0 when absent, meaning none chosen) and
// HapticsOffKey ("_NO_HAPTICS_", vibration switched off only when it holds exactly 1).
//
// Declares no lifetime: always fetched with GetSingle (Resolve refuses it).

#include "framework/core/IService.h"

namespace Brindle {

class UserConfigService : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.UserConfigService";

    static constexpr const char* MuteKey = "_MUTED_";
    static constexpr const char* SkinKey = "_SKIN_";
    static constexpr const char* HapticsOffKey = "_NO_HAPTICS_";

    bool IsMuted() const;
    void SetIsMuted(bool muted);
    int SelectedSkinID() const;
    void SetSelectedSkinID(int id);
    bool HapticsOn() const;
    void SetHapticsOn(bool on);
};

}  // namespace Brindle
