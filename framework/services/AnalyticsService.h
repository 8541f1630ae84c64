#pragma once
// What game code reports at level start and end; forwards to the game-analytics and social
// wrappers, which it fetches (and so starts) when it is created.

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class FacebookService;
class GameAnalyticsService;

class AnalyticsService : public IService {
public:
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    AnalyticsService();

    void GameStarted(int level);
    // A cleared level goes to both SDKs: the game-analytics one with the score truncated toward
    // zero (saturated to int), the social one as the float. A failed one goes to game analytics
    // only, without the score.
    void GameFinished(int level, bool levelCleared, float score = 0);

    FacebookService* facebook;
    GameAnalyticsService* ga;
};

}  // namespace Brindle
