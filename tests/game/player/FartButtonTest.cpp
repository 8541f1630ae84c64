/*
 * Checks that the fart button is usable only from a minimum charge and that its presses start and
 * stop the player's fart. Simulated pointer input passes through the canvas to the button, whose
 * requests call the bound player; the player's static eat and stop notices come back and set
 * whether the button can be used. Time moves only through Frame(), and Press() and Release() each
 * spend one frame, which the timed tests have to count.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/player/FartButton.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/game/player/PlayerRig.h"

using namespace engine;
using Brindle::Puffgrove::EatEventArgs;
using Brindle::Puffgrove::FartButton;
using Brindle::Puffgrove::Player;
using player_test::Notices;
using player_test::PlayerParts;
using player_test::Snack;

namespace {

// 0.05 s frames: the default 0.2 s stop notice comes after exactly four.
constexpr double kFrame = 0.05;

// The fart button on a canvas, its requests bound to a player the way the game scene binds
// them, greyed out as the scene starts it.
class FartButtonTest : public ::testing::Test {
protected:
    FartButtonTest() {
        ui.world.runtime.AddSystem(&physics);
        ui.world.runtime.AddSystem(&tweens);
        p = player_test::BuildPlayer(ui.world);
        SceneObject& o = ui.Element("FartButton", {0.5f, 0.5f}, {0, 0}, {200, 200});
        o.AddComponent<Image>();
        button = &o.AddComponent<Button>();
        button->SetInteractable(false);
        fartButton = &o.AddComponent<FartButton>();
        // The cast holds because the request is bound to the player component, which is what the
        // call receives.
        fartButton->onStartFartRequest.Bind(p.player, [](Component& c) { static_cast<Player&>(c).StartFart(); });
        fartButton->onStopFartRequest.Bind(p.player, [](Component& c) { static_cast<Player&>(c).StopFart(); });
        notices = std::make_unique<Notices>(*p.player);
        // One frame lets the scene's components start before a test touches them.
        Frame();
    }

    Player& player() { return *p.player; }
    void Eat(int units = 1) {
        for (int i = 0; i < units; ++i) {
            Snack snack;
            player().Eat(snack);
        }
    }
    void Frame() { ui.world.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Press() {
        // Input is only simulated here; the frame that follows delivers it to the button.
        Input::SimulatePointer(true, centre);
        Frame();
    }
    void Release() {
        Input::SimulatePointer(false, centre);
        Frame();
    }

    // The runtime is handed plain pointers to these systems, so they are declared before ui and
    // outlive it.
    PhysicsSystem physics;
    TweenSystem tweens;
    ui_test::UiWorld ui;
    PlayerParts p;
    Button* button = nullptr;
    FartButton* fartButton = nullptr;
    // Created late because it needs the finished player, and declared after ui so that it goes
    // before the world does.
    std::unique_ptr<Notices> notices;
    const Vec2 centre{540, 960};
};

}  // namespace

TEST_F(FartButtonTest, UsableFromTheMinimumChargeReportedByEatsAndStopNotices) {
    struct Case { int minGasCharge, reported; bool usable; };
    // Usable means reported >= minGasCharge: 2 of 2 passes, 2 of 3 does not, and a minimum of 0
    // accepts an empty player.
    constexpr Case kCases[] = {{2, 1, false}, {2, 2, true}, {2, 5, true}, {2, 0, false},
                               {0, 0, true}, {3, 2, false}, {2, -1, false}};
    for (Case c : kCases) {
        fartButton->minGasCharge = c.minGasCharge;
        for (bool viaStop : {false, true}) {
            // Starting from the opposite state means a notice that changed nothing would fail.
            button->SetInteractable(!c.usable);
            if (viaStop) Player::OnStopFart.Raise(&player(), EatEventArgs(c.reported, 5));
            else Player::OnEat.Raise(&player(), EatEventArgs(c.reported, 5));
            EXPECT_EQ(button->Interactable(), c.usable)
                << "min " << c.minGasCharge << ", reported " << c.reported << (viaStop ? " by a stop" : " by an eat");
        }
    }
}

TEST_F(FartButtonTest, APressBelowTheMinimumChargeIsRefused) {
    // One unit is below the default minimum of 2, so the eat notice leaves the button greyed out.
    Eat();
    EXPECT_FALSE(button->Interactable());
    Press();
    Release();
    EXPECT_FALSE(player().IsFarting());
    EXPECT_EQ(notices->Count("onStartFart"), 0);
    EXPECT_EQ(notices->Count("onStopFart"), 0);
    // Calls the handlers directly, past the canvas and the Button, to show that FartButton refuses
    // by itself.
    fartButton->OnPointerDown({});
    fartButton->OnPointerUp({});
    EXPECT_EQ(notices->Count("onStartFart") + notices->Count("onStopFart"), 0)
        << "the button checks the flag itself, whoever passes the pointer on";

    Eat();
    EXPECT_TRUE(button->Interactable()) << "the second unit makes it usable";
    Press();
    EXPECT_TRUE(player().IsFarting());
    Frames(3);
    EXPECT_TRUE(button->Interactable()) << "a fart under way leaves the button as it was";
    Release();
    EXPECT_FALSE(player().IsFarting());
    EXPECT_EQ(notices->Count("onStopFart"), 1);
}

TEST_F(FartButtonTest, AStopNoticeWithLittleGasLeftGreysTheButtonOut) {
    Eat(2);  // 0.8 s
    Press();
    Release();  // 0.05 s into the drain: 0.7 s, 2 units, left draining
    // Release() has already run its own frame; the four frames of the stop notice are these three
    // and the one below.
    Frames(3);
    EXPECT_TRUE(button->Interactable()) << "the notice is not there yet";
    Frame();  // 0.2 s after the release: 0.38 s left, 1 unit
    ASSERT_TRUE(notices->Has("OnStopFart 1 5"));
    EXPECT_FALSE(button->Interactable());
}

TEST_F(FartButtonTest, AFartThatRanEmptyWhileHeldIsNotStoppedAgainByTheRelease) {
    Eat(2);
    Press();
    // 20 frames of 0.05 s make 1.0 s, just enough for the drain and its notice. The pointer stays
    // down throughout, as nothing releases it.
    Frames(20);  // the drain ends after 0.8 s, its notice 0.2 s later
    EXPECT_TRUE(notices->Has("OnStopFart 0 5"));
    EXPECT_FALSE(button->Interactable());
    // The notice has greyed the button out by now, so this release must not ask for a second stop.
    Release();
    EXPECT_EQ(notices->Count("onStopFart"), 1) << "only the drain's own stop";
}

TEST_F(FartButtonTest, ADestroyedButtonHearsNoMore) {
    // Compares with the counts before, since others may listen to the same static events.
    size_t eat = Player::OnEat.Count(), stop = Player::OnStopFart.Count();
    ui.world.GetScene().Destroy(fartButton->Object());
    EXPECT_EQ(Player::OnEat.Count(), eat - 1);
    EXPECT_EQ(Player::OnStopFart.Count(), stop - 1);
    // Raises eat notices once the button is gone; a subscription left behind would call into the
    // destroyed component here.
    Eat(3);
}
