/*
 * Builds a small level from scene text, opens the win window with a chosen coin count and
 * multiplier, clicks the claim button and steps the clock to see when each effect arrives. A click
 * fires onClaim at once, adds the reward to the stored currency about 2.5 s later and reloads the
 * scene half a second after that. The store and the load counter carry on through a reload, while
 * the coin count starts again at zero. The checks therefore sit just before and just after each of
 * those moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/CoinService.h"
#include "framework/services/CurrencyManager.h"
#include "framework/services/ScoreManager.h"
#include "framework/views/ClaimButton.h"
#include "tests/framework/views/ViewsFixture.h"
#include "tests/support/TestWorld.h"

using namespace Brindle;
using testing_support::Log;

namespace {

// A win window, hidden until the level is won, holding the claim button; the button's onClaim
// logs and, in the scene variant that says so, destroys the button.
class ClaimLogger : public engine::Behaviour {
public:
    void Claimed() { Log().Add("onClaim"); }
    void TakeAway() { Object().GetScene()->Destroy(Object()); }
};

// The closing bracket is added last so that one listener or two both give a valid JSON list.
// TakeAway comes second in it, after the call that logs the claim.
std::string Scene(bool destroyOnClaim) {
    std::string onClaim = R"([{"target": "/Win/Claim", "call": "ClaimLogger.Claimed"})";
    if (destroyOnClaim) onClaim += R"(, {"target": "/Win/Claim", "call": "ClaimLogger.TakeAway"})";
    onClaim += "]";
    return R"({"objects": [
      {"name": "Score", "components": [{"type": "ScoreManager"}, {"type": "CurrencyManager"}]},
      {"name": "Loader", "components": [{"type": "SceneLoader"}]},
      {"name": "Win", "active": false, "children": [
        {"name": "Claim", "components": [{"type": "ClaimLogger"},
          {"type": "ClaimButton", "amount": "/Win/Claim/Amount", "onClaim": )" + onClaim + R"(}],
         "children": [{"name": "Amount", "components": [{"type": "Text"}]}]}]}]})";
}

class ClaimButtonFlow : public views_test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        Log().Clear();
        // The scene text names ClaimLogger and its two methods as strings, so they are registered
        // here, before Win loads that text.
        engine::ComponentRegistry::Instance()
            .Register<ClaimLogger>("ClaimLogger")
            .Method("Claimed", &ClaimLogger::Claimed)
            .Method("TakeAway", &ClaimLogger::TakeAway);
    }
    // Loads the level, collects `coins`, sets the multiplier (0: none set) and shows the window.
    void Win(int coins, int multiplier, bool destroyOnClaim = false) {
        // The order matters: the scene is loaded and runs a frame, then coins and multiplier are
        // set, and the window is shown last. The Amount label is read straight after this without
        // another frame, so its numbers have to be in place when the window turns active.
        LoadText(Scene(destroyOnClaim));
        Frame();
        ServiceContainer::Instance().GetSingleBySection<CoinService>().SetCoins(coins);
        if (multiplier) Get<ScoreManager>("/Score").SetMultipler(multiplier);
        Object("/Win").SetActive(true);
    }
    void Click() { Get<engine::Button>("/Win/Claim").Click(); }
    int Stored() { return Store().GetInt("_CURRENCY_"); }
};

}  // namespace

TEST_F(ClaimButtonFlow, ShowsCoinsTimesMultiplierAndClaimsThemOnceBeforeReloading) {
    struct Case { int coins; int multiplier; int reward; };
    // 12 coins times 3 make 36, taking the store from 100 to 136. With no multiplier set the coins
    // count once, giving 112.
    constexpr Case kCases[] = {{12, 3, 36}, {12, 0, 12}};
    for (auto c : kCases) {
        Store().SetInt("_CURRENCY_", 100);
        Win(c.coins, c.multiplier);
        // Taken after Win, which loads a scene itself, so that only the reload caused by the claim
        // is counted.
        int loadsBefore = loads;
        EXPECT_EQ(TextAt("/Win/Claim/Amount"), std::to_string(c.reward));
        Click();
        EXPECT_EQ(Log().Count("onClaim"), 1) << "onClaim is immediate";
        // The waits add up from the click: nothing stored at 2.4 s, the reward stored at 2.6 s,
        // the scene reloaded by 3.1 s.
        Seconds(2.4);
        EXPECT_EQ(Stored(), 100);
        Seconds(0.2);
        EXPECT_EQ(Stored(), 100 + c.reward);
        EXPECT_EQ(loads, loadsBefore) << "the reload waits half a second more";
        Seconds(0.5);
        EXPECT_EQ(loads, loadsBefore + 1);
        Seconds(3);
        EXPECT_EQ(Stored(), 100 + c.reward) << "claimed once";
        EXPECT_EQ(ServiceContainer::Instance().GetSingleBySection<CoinService>().Coins(), 0)
            << "the reloaded level starts counting coins again";
        Log().Clear();
    }
}

TEST_F(ClaimButtonFlow, RewardIsWorkedOutWhenItIsGivenAndCountsPausedTimeAsWell) {
    // At the click the reward would be 4 * 2 = 8. The coins rise to 10 afterwards, so a stored 20
    // shows that the product is taken when the reward is given.
    Win(4, 2);
    Click();
    // With the time scale at 0 only unscaled time moves on, so a delay counted in scaled time
    // would never end here.
    engine::Time::SetTimeScale(0);
    ServiceContainer::Instance().GetSingleBySection<CoinService>().SetCoins(10);
    Seconds(2.6);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Stored(), 20);
}

TEST_F(ClaimButtonFlow, EveryClickClaimsAgainAndAReloadBetweenLosesNoClaim) {
    // 0.8 s apart, the first claim's reload comes before the second claim is due.
    for (double gap : {0.2, 0.8}) {
        SCOPED_TRACE("clicks " + std::to_string(gap) + " s apart");
        Store().SetInt("_CURRENCY_", 0);
        Win(5, 0);
        const int loadsBefore = loads;
        Click();
        Seconds(gap);
        Click();
        // Brings the time since the first click to 2.55 s, just past its claim. The second click
        // is then only 2.35 s or 1.75 s old, so just one reward of 5 is in. Waiting the gap once
        // more makes the second click 2.55 s old, and it still pays 5 even where the first reload
        // came before it.
        Seconds(2.55 - gap);
        EXPECT_EQ(Stored(), 5);
        Seconds(gap);
        EXPECT_EQ(Stored(), 10);
        Seconds(1);
        EXPECT_EQ(loads, loadsBefore + 2) << "two claims, two reloads";
        Seconds(3);
        EXPECT_EQ(Stored(), 10);
        EXPECT_EQ(loads, loadsBefore + 2);
    }
}

TEST_F(ClaimButtonFlow, AClaimCompletesEvenWhenOnClaimRemovesTheButton) {
    Win(7, 0, true);
    // The reference is taken before the click because the path lookup is no use once the button is
    // destroyed. The flag is then read before another frame runs.
    engine::SceneObject& button = Object("/Win/Claim");
    Click();
    ASSERT_TRUE(button.IsDestroyed());
    Seconds(3.1);
    EXPECT_EQ(Stored(), 7);
    // One load comes from Win, the other from the claim's reload, which happens although its
    // button is gone.
    EXPECT_EQ(loads, 2);
}
