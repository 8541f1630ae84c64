/*
 * Checks how a gas bar turns the values it is given into notices, and how a controller feeds it
 * from the player's static events. A value is clamped by a slider and shown by a fill image; while
 * sending is on, a rise consults the grow thresholds, and a fall or an unchanged value the fart
 * ones. Tests call Bar() first, as it sets the pointers they use, then move the bar with Set(),
 * SetValue() or raised events. Logs are compared whole, so an extra notice fails a test just as a
 * lost one does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/player/FartBar.h"
#include "game/player/FartBarController.h"
#include "game/player/Player.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::Puffgrove::EatEventArgs;
using Brindle::Puffgrove::FartBar;
using Brindle::Puffgrove::FartBarController;
using Brindle::Puffgrove::FartEventArgs;
using Brindle::Puffgrove::Player;

namespace {

using Log = std::vector<std::string>;

// A bar from 0 to 1 whose thresholds log "grow 0.4", "fart 0.25"; onGrow logs "onGrow" and
// onOverFart "onOverFart". Thresholds are given in scene order and sorted when the bar is made.
class FartBarTest : public ::testing::Test {
protected:
    // Builds the object inside one scene batch, so the bar's start-up runs with its slider, fill
    // and thresholds already in place. Sending is switched afterwards; live = false gives a bar
    // that stays silent.
    FartBar& Bar(std::vector<float> grow, std::vector<float> fart, bool live = true) {
        world.GetScene().BeginBatch();
        SceneObject& o = world.Create("FartBar");
        slider = &o.AddComponent<Slider>();
        // Set to the opposite of what the bar needs, so a test can tell that the bar itself turned
        // it off.
        slider->SetWholeNumbers(true);
        fill = &world.Create("Fill", &o.GetTransform()).AddComponent<Image>();
        bar = &o.AddComponent<FartBar>();
        bar->slider = slider;
        bar->sliderForeground = fill;
        auto sets = [this](std::vector<FartBar::FartEventSet>& out, const std::vector<float>& levels,
                           const std::string& kind) {
            for (size_t i = 0; i < levels.size(); ++i) {
                out.push_back({levels[i], {}});
                char name[48];
                std::snprintf(name, sizeof name, "%s %g", kind.c_str(), levels[i]);
                // Bound like the scene binds it, so the call survives the sort.
                std::string label = name;
                // Equal levels would log the same text, so they carry their index: {0.5, 0.5} for
                // grow gives "grow 0.5#0" and "grow 0.5#1".
                if (std::count(levels.begin(), levels.end(), levels[i]) > 1) label += "#" + std::to_string(i);
                out.back().onAchieve.Bind(bar, [this, label](Component&) { log.push_back(label); });
            }
        };
        sets(bar->growEvents, grow, "grow");
        sets(bar->fartEvents, fart, "fart");
        bar->onGrow.AddListener([this] { log.push_back("onGrow"); });
        bar->onOverFart.AddListener([this] { log.push_back("onOverFart"); });
        world.GetScene().EndBatch();
        bar->SetSendEvents(live);
        return *bar;
    }
    // Sets the bar and returns what it raised.
    Log Set(float value) {
        // Clearing first limits the result to this one call, so a test can also use Set() just to
        // move the bar and ignore what it returns.
        log.clear();
        bar->SetValue(value);
        return log;
    }

    testing_support::TestWorld world;
    Slider* slider = nullptr;
    Image* fill = nullptr;
    FartBar* bar = nullptr;
    Log log;
};

}  // namespace

TEST_F(FartBarTest, GrowingRaisesOnGrowAndTheHighestLevelReached) {
    Bar({0.8f, 0.4f}, {1.0f});
    EXPECT_EQ(Set(0.6f), (Log{"onGrow", "grow 0.4"}));
    // This rise also lands on the fart level 1, but a rise leaves the fart thresholds alone; the
    // repeated value below is what reaches it.
    EXPECT_EQ(Set(1.0f), (Log{"onGrow", "grow 0.8"}));
    EXPECT_EQ(Set(1.0f), (Log{"fart 1"})) << "an unchanged value runs the fart thresholds";
    EXPECT_FALSE(slider->WholeNumbers()) << "the bar shows continuous values";
}

TEST_F(FartBarTest, AJumpOverSeveralLevelsRaisesOnlyTheHighest) {
    Bar({0.2f, 0.4f, 0.6f}, {});
    EXPECT_EQ(Set(0.7f), (Log{"onGrow", "grow 0.6"}));
    // The fall is silent because there are no fart levels and the bar is not empty, yet it makes
    // the grow levels new again for the next rise.
    EXPECT_EQ(Set(0.1f), Log{});
    EXPECT_EQ(Set(0.3f), (Log{"onGrow", "grow 0.2"}));
    Set(0.1f);
    EXPECT_EQ(Set(0.2f), (Log{"onGrow", "grow 0.2"})) << "reaching a level exactly counts";
}

TEST_F(FartBarTest, AGrowLevelIsRaisedAgainOnlyAfterFallingBelowIt) {
    Bar({0.4f, 0.8f}, {});
    Set(0.9f);
    // 0.85 is still above 0.8, so that level stays the last one raised and the next rise brings
    // only onGrow.
    EXPECT_EQ(Set(0.85f), Log{});
    EXPECT_EQ(Set(0.95f), Log{"onGrow"}) << "0.8 was never left";
    Set(0.5f);
    EXPECT_EQ(Set(0.9f), (Log{"onGrow", "grow 0.8"})) << "falling below 0.8 made it new again";
    ASSERT_NE(bar->LastGrowEvent(), nullptr);
    Set(0.3f);
    EXPECT_EQ(bar->LastGrowEvent(), nullptr) << "below its level, the last grow threshold is forgotten";
}

TEST_F(FartBarTest, FallingRaisesTheLowestLevelAtOrAboveAndOverFartAtEmpty) {
    Bar({}, {0.5f, 0.25f});
    Set(1.0f);
    EXPECT_EQ(Set(0.45f), (Log{"fart 0.5"}));
    // The lowest level at or above 0.3 is still 0.5, already raised at 0.45. At 0.2 it becomes
    // 0.25, which is new.
    EXPECT_EQ(Set(0.3f), Log{});
    EXPECT_EQ(Set(0.2f), (Log{"fart 0.25"}));
    EXPECT_EQ(Set(0.0f), (Log{"onOverFart"}));
    EXPECT_EQ(Set(-1.0f), (Log{"onOverFart"})) << "every set at empty";
}

TEST_F(FartBarTest, ASingleFartLevelIsRaisedOnceForTheLifeOfTheBar) {
    Bar({}, {0.5f});
    Set(1.0f);
    EXPECT_EQ(Set(0.5f), (Log{"fart 0.5"})) << "reaching a level exactly counts";
    // Refilling does not make a fart level new again, unlike a fall below a grow level.
    Set(1.0f);
    EXPECT_EQ(Set(0.4f), Log{});
    EXPECT_EQ(Set(0.0f), Log{"onOverFart"});
}

TEST_F(FartBarTest, EqualLevelsKeepTheirSceneOrder) {
    // Both lists tie, so the sort has to be stable and the first of two equals has to win, whether
    // the bar rises or falls.
    Bar({0.5f, 0.5f}, {0.5f, 0.5f});
    EXPECT_EQ(Set(0.6f), (Log{"onGrow", "grow 0.5#0"}));
    EXPECT_EQ(Set(0.4f), (Log{"fart 0.5#0"}));
}

TEST_F(FartBarTest, ASilentBarOnlyShowsTheValue) {
    Bar({0.4f}, {0.2f}, false);
    struct Case { float set, value, fill; };
    // The steps rise past 0.4, overshoot, fall past 0.2 and end empty, so each kind of notice
    // would have had its occasion.
    for (Case c : {Case{0.6f, 0.6f, 0.6f}, Case{1.7f, 1.0f, 1.0f}, Case{0.1f, 0.1f, 0.1f}, Case{-2, 0, 0}}) {
        EXPECT_EQ(Set(c.set), Log{});
        EXPECT_FLOAT_EQ(bar->Value(), c.value) << "the slider keeps the value in range";
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
    }
    EXPECT_EQ(bar->LastEvent(), nullptr);
    EXPECT_EQ(bar->LastGrowEvent(), nullptr);
}

TEST_F(FartBarTest, TheGradientColoursTheFillByLevelOnRequest) {
    Bar({}, {}, false);
    fill->color = Color(0, 0, 1);
    bar->UpdateColor();
    EXPECT_EQ(fill->color, Color(0, 0, 1)) << "no gradient: the scene's colour stays";
    // Three colours spread evenly over the range: 0.25 lies halfway from the first to the second,
    // giving green 0.5, and 0.5 is the second itself.
    bar->gradient = {Color(1, 0, 0), Color(1, 1, 0), Color(0, 1, 0)};
    struct Case { float value; Color color; };
    for (Case c : {Case{0, {1, 0, 0}}, Case{0.25f, {1, 0.5f, 0}}, Case{0.5f, {1, 1, 0}}, Case{1, {0, 1, 0}}}) {
        bar->SetValue(c.value);
        bar->UpdateColor();
        EXPECT_NEAR(fill->color.r, c.color.r, 1e-5f) << c.value;
        EXPECT_NEAR(fill->color.g, c.color.g, 1e-5f) << c.value;
    }
}

TEST_F(FartBarTest, TheControllerFeedsEatsAndDrainsIntoTheBarOnceStarted) {
    Bar({0.4f}, {0.1f}, false);
    world.GetScene().BeginBatch();
    auto& live = world.Create("Controller").AddComponent<FartBarController>();
    live.fartBar = bar;
    // Values the controller must overwrite when the batch ends; without them a bar left at its
    // defaults would pass too.
    bar->SetMaxValue(5);
    slider->SetValue(3);
    world.GetScene().EndBatch();
    EXPECT_FLOAT_EQ(bar->MaxValue(), 1);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    EXPECT_FALSE(bar->SendEvents()) << "silent until the controller starts";

    log.clear();
    // 2 of 5 units is 0.4 of the bar. The controller already listens before its first frame, but
    // the bar is still silent.
    Player::OnEat.Raise(nullptr, EatEventArgs(2, 5));
    EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
    EXPECT_TRUE(log.empty());

    world.Frame();
    EXPECT_TRUE(bar->SendEvents());
    EXPECT_EQ(log, Log{}) << "starting sets nothing";
    // 3 of 5 is 0.6. The grow level 0.4 is raised only now because reaching it silently did not
    // count as raising it.
    Player::OnEat.Raise(nullptr, EatEventArgs(3, 5));
    EXPECT_FLOAT_EQ(bar->Value(), 0.6f);
    EXPECT_EQ(log, (Log{"onGrow", "grow 0.4"}));

    log.clear();
    Player::OnFart.Raise(nullptr, FartEventArgs(0.6f, 0.05f));
    EXPECT_FLOAT_EQ(bar->Value(), 0.05f) << "a drain shows the time left, not the charge";
    EXPECT_EQ(log, Log{"fart 0.1"});
    log.clear();
    // The level 0.1 was raised by the drain before, so emptying the bar adds only onOverFart.
    Player::OnFart.Raise(nullptr, FartEventArgs(0, 0));
    EXPECT_EQ(log, Log{"onOverFart"});

    // The player's events are static and outlive the scene, so a subscription left behind would
    // reach into later tests. The full eat and drain below would move the bar if anything still
    // listened.
    world.GetScene().Destroy(live);
    Player::OnEat.Raise(nullptr, EatEventArgs(5, 5));
    Player::OnFart.Raise(nullptr, FartEventArgs(1, 1));
    EXPECT_FLOAT_EQ(bar->Value(), 0) << "a destroyed controller hears nothing";
    EXPECT_EQ(Player::OnEat.Count(), 0u);
    EXPECT_EQ(Player::OnFart.Count(), 0u);
}
