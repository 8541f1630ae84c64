// The once-per-install review request: counted only past a minimum level, recorded once.

#include <gtest/gtest.h>

#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "framework/services/RequestReviewManager.h"
#include "framework/services/RequestReviewService.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

class RequestReviewTest : public testing_support::SceneFlowFixture {
protected:
    RequestReviewService& Service() { return ServiceContainer::Instance().GetSingle<RequestReviewService>(); }
    LevelService& Levels() { return ServiceContainer::Instance().GetSingle<LevelService>(); }
    // The default of -1 tells a missing flag from a stored 0.
    int Flag() { return Store().GetInt("REVIEW_SHOW", -1); }
};

}  // namespace

TEST_F(RequestReviewTest, ARequestCountsOnlyAboveTheMinimumLevel) {
    struct Case {
        int level;
        int minLevel;
        bool counts;
    };
    // The level must be strictly greater than the minimum: 3 against 3 does not count, 4 against 3
    // does. Zero and negative numbers follow the same comparison, so 0 against -1 counts.
    constexpr Case kCases[] = {{3, 3, false}, {4, 3, true}, {1, 3, false}, {2, 1, true}, {1, 1, false},
                               {0, -1, true}, {-5, -5, false}, {100, 99, true}};
    for (const Case& c : kCases) {
        // A flag left by an earlier case would hide whether this one was recorded, so each case
        // starts without it.
        Store().DeleteKey("REVIEW_SHOW");
        Levels().SetCurrentLevel(c.level);
        Service().RequestReview(c.minLevel);
        EXPECT_EQ(Store().GetInt("REVIEW_SHOW", 0), c.counts ? 1 : 0) << "level " << c.level << ", min " << c.minLevel;
    }
}

TEST_F(RequestReviewTest, TheScenesManagerUsesMinimumThreeAndCountsOnceTheThirdLevelIsWon) {
    LoadBuilt([](engine::Scene& scene) { scene.CreateObject("Review").AddComponent<RequestReviewManager>(); });
    RequestReviewManager& manager = *Find<RequestReviewManager>();
    // Equal to the manager's default minimum of 3, so this request must leave no trace in the
    // store.
    Levels().SetCurrentLevel(3);
    manager.Request();
    EXPECT_FALSE(Store().HasKey("REVIEW_SHOW")) << "nothing is written for a request that does not count";
    Levels().SetCurrentLevel(4);  // winning level 3 raises the stored level before anything else asks
    manager.Request();
    EXPECT_EQ(Flag(), 1);
}

TEST_F(RequestReviewTest, OnlyTheFirstCountingRequestIsRecordedAndItSurvivesARestart) {
    Levels().SetCurrentLevel(10);
    Service().RequestReview(3);
    // Opens the store again from its own path, as a restart would, so the flag read next must have
    // been saved to the file.
    engine::KeyValueStore::Open(Store().Path());
    EXPECT_EQ(Flag(), 1);
    // A value of 2 makes a second write visible: recording again would put it back to 1, whereas a
    // flag already at 1 would look the same either way.
    Store().SetInt("REVIEW_SHOW", 2);  // any value but 0 means a request was already recorded
    Service().RequestReview(3);
    EXPECT_EQ(Flag(), 2);
}
