#pragma once
// The score of the last finished run, and the best score ever reached (stored under "BEST",
// read from the store on every access). Declared per scene, but every user fetches it with
// GetSingle, so one object serves the whole process.

#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class ScoreService : public IService {
public:
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SECTION};
    static constexpr const char* Key = "BEST";

    int Score() const { return score_; }
    // Raises the stored best when `value` is strictly greater; never lowers it.
    void SetScore(int value);
    int Best() const;

private:
    void SetBest(int value);

    int score_ = 0;
};

}  // namespace Brindle
