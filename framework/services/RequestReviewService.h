#pragma once
// A once-per-install gate for asking the player to rate the game. A request counts only while
// the stored current level (the level about to be played) is above a minimum, and only the first
// counting request is recorded, as 1 under "REVIEW_SHOW" (0 or absent until then; nothing resets
// it). It records the request and shows nothing itself.
//
// Declared SINGLE. Creating it fetches the LevelService.

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class LevelService;

class RequestReviewService : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.RequestReviewService";
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    static constexpr const char* Key = "REVIEW_SHOW";

    RequestReviewService();

    // Writes 1 under Key when the current level is strictly above `minLevel` and Key reads 0.
    void RequestReview(int minLevel);

    LevelService* levelManager;
};

}  // namespace Brindle
