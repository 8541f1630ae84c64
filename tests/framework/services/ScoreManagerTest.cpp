// Score, best score, currency and coins, in a hand-built scene with a state manager.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/AddCurrencyAction.h"
#include "framework/services/AddScoreAction.h"
#include "framework/services/CoinService.h"
#include "framework/services/CollectCurrencyAction.h"
#include "framework/services/CurrencyManager.h"
#include "framework/services/ScoreManager.h"
#include "framework/services/ScoreService.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

// Each load builds new managers, while values in the fixture's Store outlive the scene; that is
// what lets a test seed a stored best beforehand and read results back after a reload.
class ScoreTest : public testing_support::SceneFlowFixture {
protected:
    // Runs one frame after building, so a test meets the scene with its first frame behind it.
    // Passing false leaves out the score and currency managers but keeps the three actions, which
    // then have no manager to reach.
    void Load(bool withManagers = true) {
        LoadBuilt([withManagers](engine::Scene& s) {
            s.CreateObject("GameState").AddComponent<GameStateManager>();
            if (withManagers) {
                s.CreateObject("Score").AddComponent<ScoreManager>();
                s.CreateObject("Currency").AddComponent<CurrencyManager>();
            }
            engine::SceneObject& actions = s.CreateObject("Actions");
            actions.AddComponent<AddScoreAction>();
            actions.AddComponent<AddCurrencyAction>();
            actions.AddComponent<CollectCurrencyAction>();
        });
        Frame();
    }
    // Looks the manager up afresh on every call, so it follows a reload; it dereferences the
    // result unchecked and therefore needs a scene loaded with managers.
    ScoreManager& Score() { return *Find<ScoreManager>(); }
    // Comes from the container and not from the scene, so it can still be asked after the scene
    // that filled it is gone.
    ScoreService& Service() { return ServiceContainer::Instance().GetSingle<ScoreService>(); }
    void Win() { Find<GameStateManager>()->SetState(GameState::WIN); }
};

TEST_F(ScoreTest, AddRaisesTheNewScoreForZeroTooAndRefusesNegatives) {
    Load();
    std::vector<int> raised;
    Score().onChange.AddListener([&](int v) { raised.push_back(v); });
    Score().Add(5);
    Score().Add(0);
    Score().Add(-5);
    // The score stands at 5 here, so a plain int addition would overflow. The refused -5 raises
    // nothing, which is why four calls leave three entries.
    Score().Add(INT_MAX);
    EXPECT_EQ(raised, (std::vector<int>{5, 5, INT_MAX})) << "the run's score saturates instead of wrapping";
    EXPECT_EQ(Score().Current(), INT_MAX);
}

TEST_F(ScoreTest, AWinStoresTheStoredMultiplierTimesTheScoreAndOnlyEverRaisesTheBest) {
    // The multiplier as read and the multiplier as applied differ: unset, 0 and -2 all read as 1,
    // yet the total uses the stored number, so -2 with a score of 10 gives -20.
    struct Case {
        std::optional<int> multiplier;
        int current, bestBefore;
        int multiplerRead, score, best;
    };
    const Case kCases[] = {
        {std::nullopt, 40, 0, 1, 0, 0},  // nothing set a multiplier: the run scores 0
        {3, 40, 0, 3, 120, 120},
        {3, 40, 200, 3, 120, 200},
        {3, 40, 120, 3, 120, 120},
        {0, 40, 5, 1, 0, 5},
        {-2, 10, 0, 1, -20, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("multiplier " + (c.multiplier ? std::to_string(*c.multiplier) : "unset") + ", best " +
                     std::to_string(c.bestBefore));
        // Seeded before the load so the new managers start with this case's best, and so the best
        // left by the previous case is overwritten.
        Store().SetInt("BEST", c.bestBefore);
        Load();
        if (c.multiplier) Score().SetMultipler(*c.multiplier);
        Score().Add(c.current);
        EXPECT_EQ(Score().Multipler(), c.multiplerRead);
        EXPECT_EQ(Score().Total(), c.score);
        Win();
        EXPECT_EQ(Service().Score(), c.score);
        // The fallback of -1 matches no expected best, so a missing key cannot pass for a stored
        // 0.
        EXPECT_EQ(Store().GetInt("BEST", -1), c.best);
        EXPECT_EQ(Score().Best(), c.best);
    }
}

TEST_F(ScoreTest, AReloadZeroesTheRunScoreKeepsTheStoredValuesAndStartsAfresh) {
    Load();
    Score().SetMultipler(2);
    Score().Add(30);
    Find<CurrencyManager>()->Add(25);
    Find<CollectCurrencyAction>()->Add(4);
    Win();
    // Twice 30 is 60; without a non-zero score here, the zero expected after the reload would
    // prove nothing.
    ASSERT_EQ(Service().Score(), 60);

    // The frame that follows lets the requested reload happen before anything is checked.
    runtime.RequestReload();
    Frame();
    EXPECT_EQ(Service().Score(), 0) << "the old score manager zeroes it when destroyed";
    EXPECT_EQ(Store().GetInt("BEST", 0), 60);
    EXPECT_EQ(Store().GetInt("_CURRENCY_", 0), 25);
    EXPECT_EQ(Score().Current(), 0);
    EXPECT_EQ(Score().Total(), 0);
    EXPECT_EQ(ServiceContainer::Instance().GetSingleBySection<CoinService>().Coins(), 0);
}

TEST_F(ScoreTest, CurrencyIsStoredAtOnceAndRaisedAsReadBack) {
    Load();
    std::vector<int> raised;
    Find<CurrencyManager>()->onChangeCurrency.AddListener([&](int v) { raised.push_back(v); });
    Find<CurrencyManager>()->Add(25);
    Find<CurrencyManager>()->Add(-1);
    Find<AddCurrencyAction>()->Add(5);
    // The refused -1 leaves no event, and the action's 5 arrives through the same manager: 25,
    // then 25 + 5 = 30.
    EXPECT_EQ(raised, (std::vector<int>{25, 30}));
    EXPECT_EQ(Store().GetInt("_CURRENCY_", 0), 30);
    EXPECT_EQ(Find<CurrencyManager>()->Current(), 30);
}

TEST_F(ScoreTest, TheAddActionsReachTheirTargetsOrDoNothing) {
    Load();
    Find<AddScoreAction>()->Add(7);
    EXPECT_EQ(Score().Current(), 7);
    Find<CollectCurrencyAction>()->Add(5);
    Find<CollectCurrencyAction>()->Add(-2);
    EXPECT_EQ(ServiceContainer::Instance().GetSingleBySection<CoinService>().Coins(), 3) << "coins take any sign";

    // Replaces the scene with one lacking both managers, so the two calls below must return
    // quietly and leave the stored currency untouched.
    Load(false);
    Find<AddScoreAction>()->Add(7);
    Find<AddCurrencyAction>()->Add(7);
    EXPECT_EQ(Store().GetInt("_CURRENCY_", 0), 0);
}

}  // namespace
