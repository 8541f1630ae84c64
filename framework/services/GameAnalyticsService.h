#pragma once
// The only code that talks to the game-analytics SDK. Progression events carry the build's
// version string and the level padded to five digits ("00042").

#include <string>

#include "engine/time/Routine.h"
#include "framework/core/IInitializer.h"
#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class GameAnalyticsService : public IService, public IInitializer {
public:
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    // Starts the SDK.
    GameAnalyticsService();

    // Starts the SDK, then waits one frame.
    engine::Routine Initialize() override;

    void StartLevel(int level);
    void LevelCompleted(int level, int score);
    void LevelFail(int level);
    void SendCustom(const std::string& eventName, int eventValue = 0);

    bool RemoteConfigAreReady() const;
    std::string GetRemoteConfig(const std::string& key) const;
    std::string GetABTestID() const;
    std::string GetABVariant() const;

    // The first progression level of every event.
    static const char* Version();
    // At least five digits, zero-padded on the left after any sign: 1 -> "00001", -5 -> "-00005".
    static std::string FormatLevel(int level);

private:
    void Init();
};

}  // namespace Brindle
