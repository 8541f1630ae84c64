/*
 * Exercises the player's gas from eating to the end of a drain, then its skins and the lookup of a
 * player on an object. Eating stores whole units of time, a fart drains that time along a
 * quadratic curve, and the charge is read back from it by rounding. Most tests step a small world
 * frame by frame and compare the logged notices, so frame counts stand for exact moments. A stop
 * sends one notice at once and a second one 0.2 s later in real time, and until that later one has
 * come or been cancelled a new fart is refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Slider.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/FartBar.h"
#include "game/player/FartBarController.h"
#include "game/player/Food.h"
#include "tests/game/player/PlayerRig.h"

using namespace engine;
using Brindle::Puffgrove::CharacterSkin;
using Brindle::Puffgrove::CharacterSkinData;
using Brindle::Puffgrove::Food;
using Brindle::Puffgrove::Player;
using player_test::Notices;
using player_test::PlayerParts;
using player_test::Snack;

namespace {

// 0.05 s frames add up exactly to the default times (0.8 s of two units, the 0.2 s notice):
// each is 0.05f times a power of two.
constexpr double kFrame = 0.05;

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        world.runtime.AddSystem(&physics);
        world.runtime.AddSystem(&tweens);
        p = player_test::BuildPlayer(world);
        notices = std::make_unique<Notices>(*p.player);
        world.Frame(kFrame);  // the player starts: range hidden
    }
    // The time scale is global, so it is put back here, where it also happens when a failed ASSERT
    // leaves a test early.
    ~PlayerTest() override { Time::SetTimeScale(1); }

    Player& player() { return *p.player; }
    // Calls the player directly, past the tag and full-tank checks that food in the scene goes
    // through. Eat(4) is four snacks of 1, while Eat(1, 3) is one snack of 3.
    void Eat(int units, int value = 1) {
        for (int i = 0; i < units; ++i) {
            Snack snack(value);
            player().Eat(snack);
        }
    }
    void Frames(int n) { world.RunFrames(n, kFrame); }
    // The stored fart time tau seconds into a drain from t0: out-quadratic towards 0.
    static float Drained(float t0, float tau) { return t0 * (1 - tau / t0) * (1 - tau / t0); }

    // The systems are declared before the world because members are destroyed in reverse order:
    // the log goes first, then the world, and the systems it was given pointers to go last.
    PhysicsSystem physics;
    TweenSystem tweens;
    testing_support::TestWorld world;
    PlayerParts p;
    std::unique_ptr<Notices> notices;
};

}  // namespace

TEST(PlayerEatTest, EatingFillsTheChargeUpToTheCapacityAndSizesTheRange) {
    struct Case {
        int capacity, before, value;
        int charge;
        float time;
        bool shown;
        float radius;  // the range row of the new charge, or the default radius when none
    };
    // A unit is worth 2 s divided by the capacity: 0.4 s with five units, so charge 3 is 1.2 s,
    // and 0.5 s with four, so charge 4 is 2 s.
    const Case kCases[] = {
        {5, 0, 1, 1, 0.4f, false, 1},
        {5, 1, 1, 2, 0.8f, true, 2},
        {5, 1, 2, 3, 1.2f, false, 3},    // jumping past 2 does not show the range
        {5, 4, 3, 5, 2.0f, false, 5},    // clamped to the capacity
        {5, 3, -1, 2, 0.8f, true, 2},    // bad food lowers the charge; landing on 2 shows it
        {5, 0, -2, -2, -0.8f, false, 2.5f},  // no lower clamp, no range row
        {4, 0, 9, 4, 2.0f, false, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << ", " << c.before << " + " << c.value);
        TweenSystem tweens;
        testing_support::TestWorld w;
        w.runtime.AddSystem(&tweens);
        PlayerParts q = player_test::BuildPlayer(w, [&](Player& pl) { pl.gasChargeCapacity = c.capacity; });
        w.Frame(kFrame);
        for (int i = 0; i < c.before; ++i) {
            Snack one;
            q.player->Eat(one);
        }
        // Eating up to the starting charge one by one passes through 2, which shows the range.
        // Without hiding it here, the row that starts from 4 would find it shown for the wrong
        // reason.
        q.range->Hide();
        // The log starts after the preparing snacks, so it holds the two entries of the tested eat
        // and no others.
        Notices log(*q.player);
        Snack food(c.value);
        q.player->Eat(food);

        EXPECT_EQ(q.player->CurrentGasCharge(), c.charge);
        EXPECT_NEAR(q.player->CurrentFartTime(), c.time, 1e-6f);
        EXPECT_EQ(q.RangeShown(), c.shown);
        EXPECT_FLOAT_EQ(q.cone->Radius(), c.radius);
        EXPECT_EQ(food.eaten, 1);
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0], "onEat");
        EXPECT_EQ(log.entries[1], "OnEat " + std::to_string(c.charge) + " " + std::to_string(c.capacity));
    }
}

TEST_F(PlayerTest, EatReportsTheChargeAsAShareOfTheCapacity) {
    Eat(4);
    float share = -1;
    Player::OnEat.Add(this, [&](Player* sender, Brindle::Puffgrove::EatEventArgs e) {
        EXPECT_EQ(sender, &player());
        share = e.Percentage();
    });
    // 4 + 3 is clamped to 5, so the share reported is 5 / 5 and not 7 / 5.
    Eat(1, 3);
    EXPECT_FLOAT_EQ(share, 1.0f);
    // The event is shared by all players and the listener refers to locals of this test, so it has
    // to be taken off before they go.
    Player::OnEat.RemoveAll(this);
    EXPECT_FLOAT_EQ(Brindle::Puffgrove::EatEventArgs(2, 5).Percentage(), 0.4f);
}

TEST_F(PlayerTest, WalkingIntoTaggedFoodEatsItUntilTheChargeIsFull) {
    int eatenByScene = 0;
    float x = 0;  // each plate on a spot of its own
    auto food = [&](const char* tag, int value) -> Food& {
        SceneObject& o = world.Create("Food");
        o.SetTag(tag);
        o.GetTransform().SetPosition({x += 4, 1, 3});
        o.AddComponent<BoxCollider>();
        Food& f = o.AddComponent<Food>();
        f.value = value;
        f.onEat.AddListener([&eatenByScene] { ++eatenByScene; });
        return f;
    };
    // Two frames on the plate let the contact be noticed, and two frames away end it, so the next
    // plate is met from a clear spot.
    auto walkInto = [&](Food& f) {
        p.object->GetTransform().SetPosition(f.GetTransform().Position());
        Frames(2);
        p.object->GetTransform().SetPosition({0, 1, -5});
        Frames(2);
    };

    Food& plate = food("Untagged", 1);
    EXPECT_TRUE(plate.GetComponent<BoxCollider>()->IsTrigger()) << "food turns its collider into a trigger";
    walkInto(plate);
    EXPECT_EQ(player().CurrentGasCharge(), 0) << "only food tagged Burrito is eaten";

    walkInto(food("Burrito", 4));
    EXPECT_EQ(player().CurrentGasCharge(), 4);
    // 4 + 3 is clamped to 5. This plate still counts as eaten because the tank was not yet full
    // when the player reached it.
    walkInto(food("Burrito", 3));
    EXPECT_EQ(player().CurrentGasCharge(), 5);
    EXPECT_EQ(eatenByScene, 2);

    notices->Clear();
    walkInto(food("Burrito", 1));
    EXPECT_EQ(eatenByScene, 2) << "a full player walks through food";
    EXPECT_TRUE(notices->entries.empty());

    SceneObject& bare = world.Create("Bare");
    bare.SetTag("Burrito");
    bare.GetTransform().SetPosition({-4, 1, 3});
    bare.AddComponent<BoxCollider>().isTrigger = true;
    // Empties the tank from 5 to 0 first. A full player would pass the bare object anyway, and the
    // check would then prove nothing about the missing component.
    Eat(1, -5);
    p.object->GetTransform().SetPosition({-4, 1, 3});
    Frames(2);
    EXPECT_EQ(player().CurrentGasCharge(), 0) << "tagged food without a food component is walked through";
}

TEST_F(PlayerTest, AFartFreezesTheCharacterAndDrainsTheStoredTimeOverThatManySeconds) {
    Eat(2);
    notices->Clear();
    player().StartFart();

    EXPECT_TRUE(player().IsFarting());
    EXPECT_FALSE(p.mover->Enabled());
    EXPECT_FALSE(p.steering->Enabled());
    EXPECT_TRUE(p.cloud->IsPlaying());
    EXPECT_FLOAT_EQ(p.cloud->startSpeed.min, 2.0f) << "the level-2 row";
    EXPECT_FLOAT_EQ(p.cloud->startSpeed.max, 2.5f);
    ASSERT_EQ(notices->entries.size(), 2u);
    EXPECT_EQ(notices->entries[0], "onStartFart");
    // Both shares come to 0.40 here: 2 of 5 units, and 0.8 s of the 2 s a full tank holds.
    EXPECT_EQ(notices->entries[1], "OnStartFart 0.40 0.40");

    Frames(1);
    EXPECT_TRUE(p.Plays("Overhead Squat"));
    // Together with the frame above this makes 15 frames, or 0.75 s, one frame short of the end of
    // a 0.8 s drain.
    Frames(14);
    ASSERT_EQ(notices->farts.size(), 15u) << "one OnFart every frame";
    for (size_t k = 0; k < notices->farts.size(); ++k) {
        float tau = static_cast<float>(k + 1) * static_cast<float>(kFrame);
        // The notice carries the time left as a share of 2 s. On the fourth frame tau is 0.2 s,
        // 0.8 * 0.75 * 0.75 leaves 0.45 s, and the share is 0.225.
        EXPECT_NEAR(notices->farts[k].percentageTimeRemaining, Drained(0.8f, tau) / 2.0f, 1e-5f) << k;
    }
    EXPECT_TRUE(player().IsFarting()) << "0.75 s of 0.8 s";
    EXPECT_FALSE(notices->Has("onShit"));

    notices->Clear();
    Frames(1);
    // The order matters to listeners: the last drain step reports zero before the shit step, and
    // the fart is stopped after both.
    const std::vector<std::string> end = {"OnFart 0.00 0.00", "onShit", "OnStartShit", "onStopFart"};
    EXPECT_EQ(notices->entries, end);
    EXPECT_EQ(player().CurrentFartTime(), 0.0f);
    EXPECT_EQ(player().CurrentGasCharge(), 0);
    EXPECT_FALSE(player().IsFarting());
    EXPECT_TRUE(p.Moves());
    EXPECT_FALSE(p.cloud->IsEmitting());

    // Three frames are 0.15 s, too early for the delayed notice; the fourth reaches 0.2 s.
    // OnStopFart with a capital is this late notice, while onStopFart came at once with the stop.
    Frames(3);
    EXPECT_FALSE(notices->Has("OnStopFart 0 5"));
    Frames(1);
    EXPECT_TRUE(notices->Has("OnStopFart 0 5")) << "0.2 s after the stop";
    Frames(20);
    EXPECT_EQ(notices->Count("OnFart"), 1) << "the drain is over";
    EXPECT_EQ(notices->Count("OnStopFart"), 1);
}

TEST_F(PlayerTest, TheDrainRunsOnGameTime) {
    struct Case { float timeScale; int frames; };
    // 0.8 s of game time takes 16 frames at normal speed, 32 at half speed (0.025 s each) and 8 at
    // double speed (0.1 s each).
    for (Case c : {Case{1.0f, 16}, Case{0.5f, 32}, Case{2.0f, 8}}) {
        SCOPED_TRACE(c.timeScale);
        // Cancels the stop notice left by the previous round, which would otherwise be able to
        // hold off this round's fart.
        player().StopAllTween();
        Frames(5);
        Eat(2);
        Time::SetTimeScale(c.timeScale);
        notices->Clear();
        player().StartFart();
        Frames(c.frames - 1);
        EXPECT_FALSE(notices->Has("OnStartShit"));
        Frames(1);
        EXPECT_TRUE(notices->Has("OnStartShit"));
        EXPECT_EQ(notices->Count("OnFart"), c.frames);
        Time::SetTimeScale(1);
    }
}

TEST_F(PlayerTest, ReleasingEndsTheVisibleFartButTheGasKeepsDraining) {
    Eat(2);
    player().StartFart();
    Frames(2);  // 0.1 s: 0.6125 s left, about 2 units
    EXPECT_EQ(player().CurrentGasCharge(), 2);
    notices->Clear();
    player().StopFart();

    EXPECT_FALSE(player().IsFarting());
    EXPECT_TRUE(p.Moves());
    EXPECT_FALSE(p.RangeShown());
    EXPECT_FALSE(p.cloud->IsEmitting());
    EXPECT_EQ(notices->entries, std::vector<std::string>{"onStopFart"});

    Frames(4);  // 0.3 s into the drain: 0.3125 s left, 1 unit
    EXPECT_EQ(notices->Count("OnFart"), 4) << "the drain goes on after the release";
    EXPECT_TRUE(notices->Has("OnStopFart 1 5")) << "the charge is read when the notice fires";

    // 2 + 4 + 10 frames make 0.8 s, the full length of the drain, so the release has not shortened
    // it. The second onStopFart is the one from the drain's own end.
    Frames(10);
    EXPECT_TRUE(notices->Has("OnStartShit")) << "the shit step still comes at zero";
    EXPECT_EQ(notices->Count("onStopFart"), 2);
    Frames(4);
    EXPECT_TRUE(notices->Has("OnStopFart 0 5")) << "the drain's own stop has its own notice";
    EXPECT_EQ(notices->Count("OnStopFart"), 2);
}

// Food eaten while the gas drains adds to what is left; the drain goes on from the new amount.
// Held, the fart takes the food with it; released, the drain only finishes the fart's own gas
// and the food stays. The HUD's gas gauge follows every frame.
TEST_F(PlayerTest, FoodEatenDuringADrainAddsToWhatIsLeft) {
    struct Case {
        const char* what;
        int before, framesIn;  // charge eaten before the fart, frames of drain before the food
        bool released;
        int value;
        int charge;     // right after the eat
        float kept;     // stored time the drain ends at
        int drainFrames;  // frames from the eat to the drain's end; 0: the food ends it at once
        bool rangeShown;  // at the end
    };
    // An eat first reads the time left as whole units and then stores whole units again: 0.45 s
    // reads as 1, plus 1 makes 2, stored as 0.8 s and not as 0.85 s.
    const Case kCases[] = {
        // 0.45 s left (1 unit) + 1 unit.
        {"held, mid-drain", 2, 4, false, 1, 2, 0, 16, false},
        {"released, mid-drain", 2, 4, true, 1, 2, 0.4f, 8, false},
        // 0.003 s left on the drain's last frame.
        {"held, last frame", 2, 15, false, 2, 2, 0, 16, false},
        {"released, last frame", 2, 15, true, 1, 1, 0.4f, 0, false},
        // 1.71 s left (4 units) + 3: the tank is full; released, the food is kept whole.
        {"held, filling the tank", 5, 3, false, 3, 5, 0, 40, false},
        {"released, filling the tank", 5, 3, true, 3, 5, 1.2f, 16, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PhysicsSystem ownPhysics;
        TweenSystem ownTweens;
        testing_support::TestWorld w;
        w.runtime.AddSystem(&ownPhysics);
        w.runtime.AddSystem(&ownTweens);
        PlayerParts q = player_test::BuildPlayer(w);
        w.GetScene().BeginBatch();
        SceneObject& gauge = w.Create("GasBar");
        auto& bar = gauge.AddComponent<Brindle::Puffgrove::FartBar>();
        // The slider and the bar are linked up inside the batch, so both references are in place
        // before the first frame runs.
        bar.slider = &gauge.AddComponent<Slider>();
        gauge.AddComponent<Brindle::Puffgrove::FartBarController>().fartBar = &bar;
        w.GetScene().EndBatch();
        w.Frame(kFrame);
        Player& pl = *q.player;
        for (int i = 0; i < c.before; ++i) {
            Snack one;
            pl.Eat(one);
        }
        pl.StartFart();
        w.RunFrames(c.framesIn, kFrame);
        if (c.released) pl.StopFart();
        // Logging starts after the release, so the release's own onStopFart is left out and the
        // count further down sees just the stop from the drain's end.
        Notices log(pl);
        Snack food(c.value);
        pl.Eat(food);

        EXPECT_EQ(pl.CurrentGasCharge(), c.charge);
        EXPECT_NEAR(pl.CurrentFartTime(), 0.4f * static_cast<float>(c.charge), 1e-6f);
        EXPECT_NEAR(bar.Value(), static_cast<float>(c.charge) / 5, 1e-6f) << "the gauge shows the eat";
        // This is what the drain still has to take away. Released with a full tank after 3 units
        // of food it is 2.0 - 1.2 = 0.8 s, hence 16 frames.
        const float rest = pl.CurrentFartTime() - c.kept;
        for (int k = 1; k <= c.drainFrames; ++k) {
            // Checked before the frame is run: at the start of frame k the fart must not have
            // stopped yet, and k - 1 drain steps must have been reported.
            ASSERT_FALSE(log.Has("onStopFart")) << "frame " << k;
            ASSERT_EQ(log.Count("OnFart"), k - 1) << "frame " << k;
            w.Frame(kFrame);
            // The elapsed time is held at the end of the drain because the curve is a parabola and
            // would rise again beyond it.
            const float tau = std::min(static_cast<float>(k * kFrame), rest);
            // With nothing to drain the curve would divide by zero, so the kept time stands alone.
            const float expected = c.kept + (rest > 0 ? Drained(rest, tau) : 0);
            ASSERT_NEAR(pl.CurrentFartTime(), expected, 1e-5f) << "frame " << k;
            ASSERT_NEAR(bar.Value(), pl.CurrentFartTime() / 2, 1e-6f) << "frame " << k;
        }
        // Rounded, not cut off, because a float quotient can land just below a whole number, and
        // 1.2 / 0.4 has to give 3.
        const int keptUnits = static_cast<int>(std::lround(c.kept / 0.4f));
        EXPECT_EQ(pl.CurrentGasCharge(), keptUnits);
        EXPECT_EQ(log.Has("OnStartShit"), c.kept == 0) << "the shit step only when the tank is empty";
        // With no frames left to drain, the eat itself ends the drain and sends no stop, since the
        // release has already sent one.
        EXPECT_EQ(log.Count("onStopFart"), c.drainFrames > 0 ? 1 : 0) << "the drain's end stops the fart";
        EXPECT_FALSE(pl.fartTween.IsActive());
        EXPECT_FALSE(pl.IsFarting());
        EXPECT_TRUE(q.Moves());
        EXPECT_EQ(q.RangeShown(), c.rangeShown) << "the range shows while the gas left can fart";
        // Ten frames are 0.5 s, well past the 0.2 s delay, so the last late notice has come and
        // reports the units that were kept.
        w.RunFrames(10, kFrame);
        EXPECT_EQ(log.Count("OnFart"), c.drainFrames) << "the drain is over";
        EXPECT_EQ(pl.CurrentGasCharge(), keptUnits);
        EXPECT_TRUE(log.Has("OnStopFart " + std::to_string(keptUnits) + " 5"));
    }
}

TEST_F(PlayerTest, FoodThatFillsAReleasedDrainEndsItAndTheNextPressIsTaken) {
    Eat(5);
    player().StartFart();
    Frames(2);
    player().StopFart();
    Frames(5);  // the release's notice has come; 1.4 s still drain
    notices->Clear();
    // After 0.35 s about 1.36 s are left, which reads as 3 units. Adding 5 fills the tank, and as
    // released food is kept whole, all 5 units are food and no old gas remains to drain.
    Eat(1, 5);
    EXPECT_EQ(player().CurrentGasCharge(), 5);
    EXPECT_FALSE(player().fartTween.IsActive()) << "nothing is left to drain";
    EXPECT_FALSE(notices->Has("onStopFart"));
    EXPECT_TRUE(p.RangeShown()) << "the gas left can fart";
    player().StartFart();
    EXPECT_TRUE(player().IsFarting()) << "no stop notice holds the press off";
}

TEST_F(PlayerTest, AReleasedFartStillReadingFullWalksThroughFood) {
    SceneObject& o = world.Create("Food");
    o.SetTag("Burrito");
    o.GetTransform().SetPosition({4, 1, 0});
    o.AddComponent<BoxCollider>();
    Food& food = o.AddComponent<Food>();
    int eaten = 0;
    food.onEat.AddListener([&eaten] { ++eaten; });

    Eat(5);
    player().StartFart();
    Frames(1);  // 1.90 s left: still 5 units
    player().StopFart();
    // By the end of the next frame 1.805 s are left, which is 4.5 units and a little more, so the
    // charge still rounds up to 5 and the plate is refused.
    p.object->GetTransform().SetPosition({4, 1, 0});
    Frames(1);
    EXPECT_EQ(eaten, 0) << "a tank that reads full takes nothing";
    p.object->GetTransform().SetPosition({0, 1, -5});
    Frames(4);  // 1.2 s left: 3 units
    p.object->GetTransform().SetPosition({4, 1, 0});
    Frames(1);
    EXPECT_EQ(eaten, 1);
    // Three seconds outlast even a full 2 s drain, so whatever charge is left afterwards is the
    // food's.
    world.RunSeconds(3, kFrame);
    EXPECT_EQ(player().CurrentGasCharge(), 1) << "the food outlasts the drain";
}

TEST_F(PlayerTest, TheStopNoticeComesInRealTimeAndHoldsOffANewFart) {
    // A full tank drains for 2 s, so the drain's own stop cannot come during this test and add a
    // notice to the count.
    Eat(5);
    player().StartFart();
    Frames(2);
    Time::SetTimeScale(0.5f);
    player().StopFart();
    notices->Clear();

    Frames(3);  // 0.15 s of real time
    // A refused start is silent: the player does not begin to fart and no start notice goes out.
    player().StartFart();
    EXPECT_FALSE(player().IsFarting()) << "a stop notice is pending";
    EXPECT_FALSE(notices->Has("onStartFart"));
    EXPECT_FALSE(notices->Has("OnStartFart 1.00 0.56"));
    EXPECT_EQ(notices->Count("OnStopFart"), 0);

    Frames(1);  // 0.2 s of real time, 0.1 s of game time
    EXPECT_EQ(notices->Count("OnStopFart"), 1) << "the time scale does not stretch the notice";
    player().StartFart();
    EXPECT_TRUE(player().IsFarting());
    EXPECT_TRUE(notices->Has("onStartFart"));
}

TEST_F(PlayerTest, StartingAgainRestartsTheDrainFromTheTimeLeft) {
    // Binary-exact numbers: half a second a unit, frames of 1/16 s.
    player().fartTime = 2.5f;
    Eat(2);  // 1 s
    player().StartFart();
    // Eight frames are 0.5 s of a 1 s drain, which leaves 0.25 s. At 0.5 s a unit that is exactly
    // half a unit, the case where the rounding rule decides.
    world.RunFrames(8, 1.0 / 16);  // half way: (1 - 0.5)^2 of the time is left
    EXPECT_EQ(player().CurrentFartTime(), 0.25f);
    EXPECT_EQ(player().CurrentGasCharge(), 0) << "0.5 units rounds to the even neighbour";
    player().StopFart();
    // Four frames are 0.25 s, just past the 0.2 s notice; three would be 0.1875 s and the next
    // start would be refused. The drain is now 0.75 s in, with about 0.0625 s left.
    world.RunFrames(4, 1.0 / 16);  // the notice has come; the drain has gone on
    float left = player().CurrentFartTime();
    ASSERT_GT(left, 0.0f);
    notices->Clear();

    player().StartFart();
    EXPECT_TRUE(player().IsFarting());
    EXPECT_FALSE(p.Moves());
    EXPECT_EQ(notices->entries.back(), "OnStartFart 0.00 " + [&] {
        char t[16];
        // Printed with the same two decimals as the log, so the comparison does not depend on how
        // the drain's last float digits fall.
        std::snprintf(t, sizeof t, "%.2f", left / 2.5f);
        return std::string(t);
    }());
    int frames = 0;
    // The limit of 100 frames turns a drain that does not end into a failed check in place of an
    // endless loop. About 16 of these short frames are expected.
    while (!notices->Has("OnStartShit") && frames < 100) {
        world.Frame(1.0 / 256);
        ++frames;
    }
    EXPECT_NEAR(frames / 256.0, left, 1.5 / 256) << "the new drain lasts the time that was left";
}

TEST_F(PlayerTest, StopAllTweenCancelsTheDrainAndTheLatestNotice) {
    Eat(3);
    player().StartFart();
    Frames(2);
    player().StopFart();
    player().StopAllTween();
    notices->Clear();
    float left = player().CurrentFartTime();

    // Sixty frames are 3 s, far beyond both the 1.2 s drain and the 0.2 s notice that were under
    // way.
    Frames(60);
    EXPECT_TRUE(notices->entries.empty()) << "no more drain steps, no stop notice";
    EXPECT_EQ(player().CurrentFartTime(), left);
    EXPECT_FALSE(player().IsFarting());

    player().StartFart();
    EXPECT_TRUE(player().IsFarting()) << "no notice is pending any more";
    // Cancelling in the middle of a held fart clears the farting state but runs no stop, and it is
    // the stop that gives movement back.
    player().StopAllTween();
    EXPECT_FALSE(player().IsFarting());
    EXPECT_FALSE(p.Moves()) << "movement is left as it was";
}

TEST_F(PlayerTest, EveryStopHasItsOwnNoticeAndOnlyTheLatestIsCancelled) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "left alone");
        Eat(5);
        player().StartFart();
        Frames(1);
        player().StopFart();
        Frames(2);
        player().StopFart();  // takes over the handle; the first notice is still on its way
        if (cancel) player().StopAllTween();
        notices->Clear();
        // Six frames bring both notices due, at 0.2 s after each stop. The 2 s drain is still far
        // from its end, so no third stop can add to the count.
        Frames(6);
        EXPECT_EQ(notices->Count("OnStopFart"), cancel ? 1 : 2);
        // Ends the drain that the uncancelled round leaves running, so the next round starts with
        // a fresh one.
        player().StopAllTween();
    }
}

TEST_F(PlayerTest, AFallDuringAFartKeepsTheDrainUntilItsOwnStop) {
    Eat(2);
    player().StartFart();
    Frames(4);
    notices->Clear();
    player().Fall();

    EXPECT_TRUE(player().Fallen());
    EXPECT_TRUE(player().IsFarting());
    EXPECT_FALSE(p.Moves());
    Frames(1);
    EXPECT_TRUE(p.Plays("Sweep Fall"));
    EXPECT_EQ(notices->Count("OnFart"), 1) << "the drain goes on";

    // 4 + 1 + 11 frames make the 0.8 s of the two units, so the fall has neither cut the drain
    // short nor stretched it.
    Frames(11);
    EXPECT_TRUE(notices->Has("OnStartShit"));
    EXPECT_TRUE(p.Moves()) << "the drain's stop gives movement back";
    EXPECT_TRUE(player().Fallen()) << "a fall is for good";
}

TEST_F(PlayerTest, AFartWithNoTimeStoredEndsAtItsFirstStep) {
    player().StartFart();
    EXPECT_TRUE(notices->Has("OnStartFart 0.00 0.00"));
    EXPECT_FLOAT_EQ(p.cloud->startSpeed.min, 5.0f) << "no level-0 row: the highest level's speeds";
    notices->Clear();
    // With an empty tank the start is still accepted, and a single frame brings the same four
    // notices, in the same order, as the end of a real drain.
    Frames(1);
    const std::vector<std::string> end = {"OnFart 0.00 0.00", "onShit", "OnStartShit", "onStopFart"};
    EXPECT_EQ(notices->entries, end);
    EXPECT_TRUE(p.Moves());
}

TEST_F(PlayerTest, NothingArrivesFromAPlayerThatIsGone) {
    Eat(5);
    player().StartFart();
    Frames(2);
    player().StopFart();
    notices->Clear();
    // At this moment both a drain and a stop notice are pending. The 3 s that follow would be
    // enough for either to arrive if it outlived the player.
    world.GetScene().Destroy(*p.object);
    Frames(60);
    EXPECT_EQ(notices->Count("OnFart"), 0);
    EXPECT_EQ(notices->Count("OnStopFart"), 0);
}

TEST(PlayerSkinTest, SetSkinShowsTheMatchingSkinsAndTheLastOneDrivesTheMover) {
    TweenSystem tweens;
    testing_support::TestWorld world;
    world.runtime.AddSystem(&tweens);
    CharacterSkinData classic, punk;
    classic.SetAssetPath("resources/Skins/Classic");
    punk.SetAssetPath("resources/Skins/Punk");
    std::vector<CharacterSkin*> skins;
    CharacterSkin* late = nullptr;
    // The skins are added in the set-up callback because the player takes its list of skins as it
    // is made. They are children of the player, and their order decides which match comes last.
    PlayerParts p = player_test::BuildPlayer(world, [&](Player& player) {
        auto skin = [&](CharacterSkinData* data, bool active) {
            SceneObject& o = world.Create("Skin", &player.GetTransform());
            o.SetActive(active);
            o.AddComponent<Brindle::AnimatorController>();
            CharacterSkin& s = o.AddComponent<CharacterSkin>();
            s.skinData = data;
            return &s;
        };
        skins = {skin(&classic, true), skin(&punk, true), skin(&classic, true), skin(nullptr, true)};
        late = skin(&punk, false);  // inactive when the player is made: never one of its skins
    });
    auto shown = [&] {
        std::vector<bool> out;
        for (CharacterSkin* s : skins) out.push_back(s->Object().ActiveSelf());
        return out;
    };

    p.player->SetSkin(punk.GetHashCode());
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(p.mover->AnimatorController(), skins[1]->AnimatorController());
    // This skin also matches Punk and stands last among the children, so it would be shown and
    // would drive the mover if the player had taken it in.
    EXPECT_FALSE(late->Object().ActiveSelf());

    p.player->SetSkin(classic);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(p.mover->AnimatorController(), skins[2]->AnimatorController()) << "the last match wins";

    // This stands for a hash that fits none of the skins. The skin without data stays hidden
    // throughout, as it matches no choice.
    p.player->SetSkin(12345);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false})) << "no match hides every skin";
    EXPECT_EQ(p.mover->AnimatorController(), skins[2]->AnimatorController()) << "and keeps the animator";
}

// Guards find the player among the people they see through a kept list; it must answer
// exactly as a component search of the object would, as players come, double up and go.
TEST(PlayerLookupTest, AnswersAsTheObjectsOwnSearch) {
    testing_support::TestWorld world;
    SceneObject& nobody = world.Create("Nobody");
    SceneObject& one = world.Create("One");
    SceneObject& two = world.Create("Two");
    SceneObject& gone = world.Create("Gone");
    for (SceneObject* o : {&nobody, &one, &two, &gone}) o->SetActive(false);  // no start-up needed
    one.AddComponent<Player>();
    Player& first = two.AddComponent<Player>();
    two.AddComponent<Player>();
    // Only the component is destroyed and the object stays, so the lookup must have dropped its
    // entry for an object that can still be asked about.
    world.GetScene().Destroy(gone.AddComponent<Player>());
    for (SceneObject* o : {&nobody, &one, &two, &gone}) {
        SCOPED_TRACE(o->Name());
        EXPECT_EQ(Player::On(*o), o->GetComponent<Player>());
    }
    EXPECT_EQ(Player::On(two), &first);
    EXPECT_EQ(Player::On(gone), nullptr);
    // With the first of two players gone, the answer has to pass to the second one and not to null
    // or to the destroyed component.
    world.GetScene().Destroy(first);
    EXPECT_EQ(Player::On(two), two.GetComponent<Player>());
    EXPECT_NE(Player::On(two), &first);
}
