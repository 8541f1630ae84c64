#pragma once
// Attempts at the current level in this run of the game: the READYs since the last win. Kept for
// the process (fetched with GetSingle), so it survives the reloads between attempts but not a
// restart. Not stored.

#include "framework/core/IService.h"

namespace Brindle::Puffgrove {

class LevelProgressionService : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.Puffgrove.LevelProgressionService";

    int LevelPlays() const { return levelPlays_; }
    void SetLevelPlays(int plays) { levelPlays_ = plays; }

private:
    int levelPlays_ = 0;
};

}  // namespace Brindle::Puffgrove
