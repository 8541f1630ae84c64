// How a level that can no longer be won ends, and the pause window, in the Game scene as it
// ships, played through its own controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/levels/LevelProgressionService.h"
#include "game/levels/OutOfGasController.h"
#include "game/levels/PauseController.h"
#include "game/people/Vent.h"
#include "game/people/Watcher.h"
#include "game/player/Food.h"
#include "tests/content/GameContentFixture.h"

using namespace content_test;
using Brindle::GameState;
using namespace Brindle::Puffgrove;

namespace {

constexpr const char* kGameOver = "/Canvas/GameOverWindow/Panel";
constexpr const char* kPauseWindow = "/Canvas/PauseWindow";

class LevelEndings : public GameContent {
protected:
    // Level 2 started, its guards looking away, the player standing still.
    void StartLevelTwo() {
        LoadGameAt(2);
        Tap("/Canvas/ReadyWindow/TapToStart");
        ASSERT_EQ(State(), GameState::PLAYING);
        // With the watchers disabled, an ending seen later comes from the gas and food rules
        // alone.
        for (Watcher* w : Scene().FindObjectsOfType<Watcher>()) w->SetEnabled(false);
    }
    // Leaves `keep` pieces of food in the level, as if the rest had been eaten.
    void LeaveFood(int keep) {
        engine::SceneObject* root = Get<Brindle::LevelCreator>("/LevelCreator").Level()->LevelGameObject();
        for (Food* f : root->GetComponentsInChildren<Food>()) {
            // While keep is above zero a piece is skipped and one is taken off the count; after
            // that each further piece is switched off. LeaveFood(1) keeps the first piece found,
            // LeaveFood(0) keeps none.
            if (keep-- > 0) continue;
            f->Object().SetActive(false);
        }
    }
    // Gives the player gas through a meal of that size. Zero skips the meal and leaves the gas the
    // level started with.
    void Hold(int gas) {
        Meal meal(gas);
        if (gas > 0) ThePlayer().Eat(meal);
    }
};

TEST_F(LevelEndings, ALevelEndsOutOfGasOnlyWhenNoFartCanBePaidForAnyMore) {
    struct Case {
        int gas;
        int food;
        // True when gas and food together come to less than two. {1, 0} and {0, 1} each make one,
        // so the level ends; {1, 1}, {2, 0} and {0, 2} reach two and play goes on.
        bool out;
    };
    // A fart costs two units (the fart button's minimum); each burrito gives one.
    for (Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{0, 1, true}, Case{1, 1, false}, Case{2, 0, false},
                   Case{0, 2, false}}) {
        SCOPED_TRACE("gas " + std::to_string(c.gas) + ", food " + std::to_string(c.food));
        StartLevelTwo();
        LeaveFood(c.food);
        Hold(c.gas);
        // The two waits bracket the beat: at 2.0 s no case has ended yet, and by 2.6 s those that
        // cannot pay for a fart have.
        Seconds(2.0);
        EXPECT_EQ(State(), GameState::PLAYING) << "not before the beat";
        Seconds(0.6);
        EXPECT_EQ(State(), c.out ? GameState::GAME_OVER : GameState::PLAYING);
        if (!c.out) continue;
        Frame();
        EXPECT_TRUE(Shown(std::string(kGameOver) + "/OutOfGas"));
        // rfind from position 0 can match only at the very start, so the text must begin with
        // these words and may go on freely after them.
        EXPECT_EQ(Get<engine::Text>(std::string(kGameOver) + "/OutOfGas").GetText().rfind("Out of gas!", 0), 0u);
        EXPECT_FALSE(Shown(std::string(kGameOver) + "/Smell"));
    }
}

// Food behind a gate still shut is not food left: with the rest eaten the level ends out of gas,
// unless the vent has blown the gate open.
TEST_F(LevelEndings, FoodBehindAShutGateIsNotLeftToEat) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "gate open" : "gate shut");
        LoadGameAt(7);
        Tap("/Canvas/ReadyWindow/TapToStart");
        ASSERT_EQ(State(), GameState::PLAYING);
        for (Watcher* w : Scene().FindObjectsOfType<Watcher>()) w->SetEnabled(false);
        engine::SceneObject* root = Get<Brindle::LevelCreator>("/LevelCreator").Level()->LevelGameObject();
        // The gate's z divides the level: food at a greater z is kept and counted, the rest is
        // switched off, so what is left lies wholly behind the gate.
        const float gate = root->GetTransform().Find("Props/Gate")->Position().z;
        int behind = 0;
        for (Food* f : root->GetComponentsInChildren<Food>()) {
            if (f->GetTransform().Position().z > gate) ++behind;
            else f->Object().SetActive(false);
        }
        // With fewer than two pieces the level would end in both cases, and the open gate would
        // prove nothing.
        ASSERT_GE(behind, 2) << "enough to pay for a fart lies behind the gate";
        if (open) root->GetTransform().Find("Props/Vent")->Object().GetComponent<Vent>()->Infect();
        // The 2.6 s that suffice in the test above, plus the controller's own constant, so a
        // change to that constant moves this wait with it.
        Seconds(2.6 + OutOfGasController::kRemapSeconds);
        EXPECT_EQ(State(), open ? GameState::PLAYING : GameState::GAME_OVER);
    }
}

TEST_F(LevelEndings, TheGasRunsOutOnlyOnceTheLastFartIsOver) {
    StartLevelTwo();
    LeaveFood(0);
    // Two units pay for one fart, and with no food left there can be no second.
    Hold(2);
    ThePlayer().StartFart();
    // While the gas drains and its stop notice is pending the count has not begun.
    Seconds(1.5);
    EXPECT_EQ(State(), GameState::PLAYING);
    // This makes 3.5 s since the fart began, longer than the 2.6 s that end an empty level. Still
    // being in PLAYING shows that the count did not begin with the fart; 5.0 s in all are enough.
    Seconds(2.0);
    EXPECT_EQ(State(), GameState::PLAYING) << "the beat starts when the fart is over";
    Seconds(1.5);
    EXPECT_EQ(State(), GameState::GAME_OVER);
}

TEST_F(LevelEndings, PauseStopsTheGameAndItsWindowResumesRestartsAndKeepsTheSettings) {
    StartLevelTwo();
    // With no food and no gas this level would end within 2.6 s of play, so the five paused
    // seconds below put the pause itself to the test.
    LeaveFood(0);
    Tap("/Canvas/PlayingWindow/PauseButton");
    EXPECT_EQ(State(), GameState::PAUSED);
    EXPECT_TRUE(Shown(kPauseWindow));
    EXPECT_FALSE(Shown("/Canvas/PlayingWindow"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Seconds(5);
    EXPECT_EQ(State(), GameState::PAUSED) << "a paused level does not run out of gas";

    Tap(std::string(kPauseWindow) + "/Panel/Sound");
    // Both settings are stored as "off" flags: one tap writes 1 and turns the caption to its off
    // text.
    EXPECT_EQ(Store().GetInt("_MUTED_", 0), 1);
    EXPECT_EQ(Get<engine::Text>(std::string(kPauseWindow) + "/Panel/Sound/Caption").GetText(), PauseController::kSoundOff);
    Tap(std::string(kPauseWindow) + "/Panel/Haptics");
    EXPECT_EQ(Store().GetInt("_NO_HAPTICS_", 0), 1);
    EXPECT_EQ(Get<engine::Text>(std::string(kPauseWindow) + "/Panel/Haptics/Caption").GetText(),
              PauseController::kHapticsOff);

    Tap(std::string(kPauseWindow) + "/Panel/Resume");
    EXPECT_EQ(State(), GameState::PLAYING);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Shown("/Canvas/PlayingWindow"));

    // The back control opens and closes the window too.
    engine::Input::QueueBack();
    // The queued press is taken up when a frame runs, so the state is checked only after one.
    Frame();
    EXPECT_EQ(State(), GameState::PAUSED);
    engine::Input::QueueBack();
    Frame();
    EXPECT_EQ(State(), GameState::PLAYING);

    engine::Input::QueueBack();
    Frame();
    Tap(std::string(kPauseWindow) + "/Panel/Restart");
    Frame(2);
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 2);
    EXPECT_EQ(State(), GameState::PLAYING) << "a restart is a retry";
    // The pause had set the time scale to zero; if the restart left it there, the new scene would
    // stand still.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Get<engine::Text>(std::string(kPauseWindow) + "/Panel/Sound/Caption").GetText(), PauseController::kSoundOff)
        << "the stored settings come back with the next scene";

    engine::Input::QueueBack();
    Frame();
    Tap(std::string(kPauseWindow) + "/Panel/Quit");
    EXPECT_TRUE(engine::Input::QuitRequested());
}

TEST_F(LevelEndings, ThePauseControlsDoNothingOutsidePlay) {
    LoadGameAt(2);
    engine::Input::QueueBack();
    Frame();
    EXPECT_EQ(State(), GameState::READY);
    // Resume leads from PAUSED to PLAYING. Called in READY it must change nothing, or the level
    // would begin without the start tap.
    Get<PauseController>("/Pause").Resume();
    EXPECT_EQ(State(), GameState::READY);
}

}  // namespace
