/*
 * Forwards level progress to the publisher kit, looking up the core object for each call and
 * skipping the call when it is null.
 */
#include "game/publisher/CorvaneAnalytics.h"

#include "engine/sdk/PublisherKit.h"

namespace Brindle::Puffgrove {

void CorvaneAnalytics::LevelStart(int level) {
    // The number goes in before the overload below starts the stage.
    if (engine::PublisherKit* kit = engine::PublisherKit::Core()) kit->SetLevelOverride(level);
    LevelStart();
}

void CorvaneAnalytics::LevelStart() {
    if (engine::PublisherKit* kit = engine::PublisherKit::Core()) kit->StageStart();
}

void CorvaneAnalytics::LevelCompleted() {
    if (engine::PublisherKit* kit = engine::PublisherKit::Core()) kit->StageComplete(1, -1);
}

void CorvaneAnalytics::LevelFail() {
    if (engine::PublisherKit* kit = engine::PublisherKit::Core()) kit->StageFailure(-1);
}

}  // namespace Brindle::Puffgrove
