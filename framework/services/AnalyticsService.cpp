/*
 * Fans level events out to the two SDK wrappers, narrowing the score to an int for the one that
 * needs it.
 */
#include "framework/services/AnalyticsService.h"

#include <cmath>
#include <limits>

#include "framework/core/ServiceContainer.h"
#include "framework/services/FacebookService.h"
#include "framework/services/GameAnalyticsService.h"

namespace Brindle {

namespace {

// A float outside int's range (or NaN) has no int value; casting it would be undefined.
int TruncateScore(float score) {
    // NaN fails both range comparisons below and would reach the cast.
    if (std::isnan(score)) return 0;
    // The bound is 2^31, which a float holds exactly; int's maximum, 2147483647, has no exact
    // float, so the test is >= against the next value up.
    if (score >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (score <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(score);
}

}  // namespace

AnalyticsService::AnalyticsService()
    : facebook(&ServiceContainer::Instance().GetSingle<FacebookService>()),
      ga(&ServiceContainer::Instance().GetSingle<GameAnalyticsService>()) {}

void AnalyticsService::GameStarted(int level) { ga->StartLevel(level); }

void AnalyticsService::GameFinished(int level, bool levelCleared, float score) {
    if (!levelCleared) {
        ga->LevelFail(level);
        return;
    }
    ga->LevelCompleted(level, TruncateScore(score));
    facebook->LevelCompleted(level, score);
}

}  // namespace Brindle
