// The level flow of content/scenes/Game.json, from scene load to the result and the reload.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/GameWindow.h"
#include "framework/core/LevelStartAction.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/ILevelRecipe.h"
#include "framework/levels/LevelCreator.h"
#include "framework/services/ScoreManager.h"
#include "game/levels/ForceLevelResult.h"
#include "game/levels/LevelProgressionService.h"
#include "game/levels/StartScreenUI.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

// Records, after each frame step, the state and whether the start screen is up: what a player
// would see in that frame.
class FrameProbe : public engine::Behaviour {
public:
    // One entry a frame: the state's number, followed by " screen" when the start screen is up. An
    // expected entry of kReady alone therefore says two things, that the state was READY and that
    // the screen was hidden.
    std::vector<std::string> seen;
    void OnAfterFrame() override {
        auto* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
        auto screens = Object().GetScene()->FindObjectsOfType<StartScreenUI>(true);
        // A scene that has no start screen counts as not showing one. The check goes up the
        // hierarchy, so a screen under a switched-off parent counts as hidden too.
        bool screen = !screens.empty() && screens.front()->Object().ActiveInHierarchy();
        seen.push_back(std::to_string(static_cast<int>(manager->GameState())) + (screen ? " screen" : ""));
    }
};

const std::string kReady = std::to_string(static_cast<int>(GameState::READY));
const std::string kVersion = PUFFGROVE_VERSION;

class LevelFlow : public testing_support::SceneFlowFixture {
protected:
    // A player who has picked a skin: past level 1 the player is shown from the start.
    void LoadGameAt(int level) {
        Store().SetInt("LEVEL", level);
        // Both values are stored before the load, so the new scene finds them from its first
        // moment. The skin is kept as the hash of its name, not as the name.
        Store().SetInt("_SKIN_", CharacterSkinData::StringHash("Classic"));
        runtime.LoadScene("Game");
    }
    // A reload as the claim or retry button asks for it; the new scene starts on the next frame.
    void Reload() {
        runtime.RequestReload();
        Frame();
    }
    // The probe belongs to the scene that is active now, so a test that reloads adds its probe
    // after the reload, not before.
    FrameProbe& AddProbe() { return ActiveScene().CreateObject("Probe").AddComponent<FrameProbe>(); }
    GameState State() { return ServiceContainer::Instance().GetFromScene<GameStateManager>()->GameState(); }
    void PressStart() { Find<LevelStartAction>()->Execute(); }
    // Taps the first skin button on screen, as a player would.
    void PickASkin() {
        auto picks = ActiveScene().FindObjectsOfType<PickCharacterButton>(false);
        ASSERT_FALSE(picks.empty());
        picks.front()->Object().GetComponent<engine::Button>()->Click();
    }
    bool StartScreenShown() { return Find<StartScreenUI>()->Object().ActiveInHierarchy(); }
    LevelCreator& Creator() { return *Find<LevelCreator>(); }
    // The names of the windows that are up.
    std::vector<std::string> ShownWindows() {
        std::vector<std::string> out;
        for (GameWindow* w : ActiveScene().FindObjectsOfType<GameWindow>(true))
            if (w->Object().ActiveInHierarchy()) out.push_back(w->Object().Name());
        return out;
    }
};

TEST_F(LevelFlow, TheStoredLevelBuildsTheRecipeWithTheHighestMinLevelNotAboveIt) {
    struct Case {
        int stored;
        // The MinLevel expected of the chosen recipe. Stored levels 12 and 13 lie on either side
        // of the change to the generated levels, and 40 still gets 13 because no recipe starts
        // higher.
        int minLevel;
    };
    // Twelve hand-made levels, one recipe each; the generated levels' recipe from 13 on.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{12, 12}, Case{13, 13}, Case{40, 13}}) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        // Each case is a first attempt, which stays READY.
        ServiceContainer::Instance().GetSingle<LevelProgressionService>().SetLevelPlays(0);
        LoadGameAt(c.stored);
        Frame();
        ASSERT_NE(Creator().CurrentLevelRecipe(), nullptr);
        EXPECT_EQ(Creator().CurrentLevelRecipe()->MinLevel(), c.minLevel);
        EXPECT_EQ(State(), GameState::READY);
    }
}

TEST_F(LevelFlow, StoredLevelFourBuildsTheOfficeAndStandsThePlayerOnItsSpawnPoint) {
    LoadGameAt(4);
    engine::SceneObject* player = ActiveScene().Find("/Player");
    EXPECT_FALSE(player->ActiveSelf()) << "hidden until placed";
    // Loading alone leaves the player hidden. By the end of this first frame the level is built
    // and the player has been moved to its spawn point and shown.
    Frame();
    ASSERT_NE(Creator().Level(), nullptr);
    EXPECT_EQ(Creator().Level()->LevelGameObject()->Name(), "Office");
    EXPECT_TRUE(player->ActiveSelf());
    engine::Vec3 at = player->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.z, -13);
    // The level number is padded to five digits, so level 4 is reported as 00004.
    EXPECT_EQ(Calls("GameAnalytics").back(), "NewProgressionEvent(Start, " + kVersion + ", 00004)");
}

TEST_F(LevelFlow, AFirstAttemptWaitsForTheStartAction) {
    LoadGameAt(1);
    Frame();
    EXPECT_EQ(State(), GameState::READY);
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"ReadyWindow"});
    EXPECT_FALSE(StartScreenShown()) << "level 1 is below minLevelToShow";
    // Thirty more frames without a start action show that waiting alone does not begin play on a
    // first attempt.
    Frame(30);
    EXPECT_EQ(State(), GameState::READY);

    PressStart();
    EXPECT_EQ(State(), GameState::PLAYING);
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"PlayingWindow"});
}

TEST_F(LevelFlow, ARetryAfterAGameOverReachesPlayingAtTheEndOfTheReadyFrame) {
    LoadGameAt(2);
    Frame();
    PressStart();
    ASSERT_TRUE(ForceLevelResult(false));
    Reload();
    // Reload has put the new scene in place but its first frame is still to come, so a probe added
    // now sees that frame.
    FrameProbe& probe = AddProbe();
    Frame();
    // READY throughout the frame's steps, PLAYING once the frame has ended.
    EXPECT_EQ(probe.seen, std::vector<std::string>{kReady});
    EXPECT_EQ(State(), GameState::PLAYING);
    EXPECT_EQ(ServiceContainer::Instance().GetSingle<LevelProgressionService>().LevelPlays(), 2);
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 2);
    // The whole list is compared, so an extra or missing call fails too: a start for the first
    // attempt, one failure, then a second start for the retry at the same level.
    EXPECT_EQ(Calls("PublisherKit"), (std::vector<std::string>{"SetLevelOverride(2)", "StageStart(2)",
                                                               "StageFailure(score=-1)", "SetLevelOverride(2)",
                                                               "StageStart(2)"}));
}

TEST_F(LevelFlow, WinningLevelFourReportsItWithTheScoreThenStoresFive) {
    LoadGameAt(4);
    Frame(3);  // the social SDK completes its start-up meanwhile
    PressStart();
    ScoreManager* score = Find<ScoreManager>();
    score->Add(40);
    // 40 points times 3 make the 120 expected below as the stored best and in the analytics and
    // social events. The publisher kit's completion call carries score=-1 instead.
    score->SetMultipler(3);
    ASSERT_TRUE(ForceLevelResult(true));

    // The store already holds 5 while the events below name level 4: the win is reported for the
    // level just played, not for the one that comes next.
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 5);
    EXPECT_EQ(Store().GetInt("BEST", 0), 120);
    EXPECT_EQ(Calls("GameAnalytics"),
              (std::vector<std::string>{"Initialize()", "NewProgressionEvent(Start, " + kVersion + ", 00004)",
                                        "NewProgressionEvent(Complete, " + kVersion + ", 00004, score=120)"}));
    // The SDK's start-up calls are filtered out, which leaves the activation and the level event
    // to compare.
    EXPECT_EQ(CallsWithout("Social", {"IsInitialized", "Init", "OnInitComplete"}),
              (std::vector<std::string>{"ActivateApp()", "LogAppEvent(fb_mobile_level_achieved, 1.0, level=4, score=120.0)"}));
    EXPECT_EQ(Calls("PublisherKit"), (std::vector<std::string>{"SetLevelOverride(4)", "StageStart(4)",
                                                               "StageComplete(levelSize=1, score=-1)"}));
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"WinWindow"});

    // The level-clear listener acts once per scene: a later loss and win change nothing stored.
    ForceLevelResult(false);
    ForceLevelResult(true);
    // Had the listener acted again, this second win would have raised the stored level to 6.
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 5);

    Reload();
    Frame();
    EXPECT_EQ(Creator().CurrentLevelRecipe()->MinLevel(), 5);
    // The count of plays starts over with the new level. A retry, as in the test above, would show
    // 2 here.
    EXPECT_EQ(ServiceContainer::Instance().GetSingle<LevelProgressionService>().LevelPlays(), 1);
    // A retry would be in PLAYING at the end of its first frame, so five more frames spent in
    // READY rule out an automatic start.
    Frame(5);
    EXPECT_EQ(State(), GameState::READY) << "a new level is a first attempt";
}

TEST_F(LevelFlow, AGameOverOnLevelFourReportsAFailureAndKeepsFour) {
    LoadGameAt(4);
    Frame(3);
    PressStart();
    ASSERT_TRUE(ForceLevelResult(false));

    EXPECT_EQ(Store().GetInt("LEVEL", 0), 4);
    EXPECT_EQ(Calls("GameAnalytics").back(), "NewProgressionEvent(Fail, " + kVersion + ", 00004)");
    // A loss sends no level event to the social SDK; besides the start-up calls only the
    // activation remains.
    EXPECT_EQ(CallsWithout("Social", {"IsInitialized", "Init", "OnInitComplete"}),
              std::vector<std::string>{"ActivateApp()"});
    EXPECT_EQ(Calls("PublisherKit").back(), "StageFailure(score=-1)");
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"GameOverWindow"});
}

TEST_F(LevelFlow, ALostLevelOneWaitsForTheSkinPickInsteadOfPlayingWithoutAPlayer) {
    LoadGameAt(1);
    Frame();
    // Picking a skin on level 1 begins play by itself, so no separate start action follows.
    PickASkin();
    ASSERT_EQ(State(), GameState::PLAYING);
    ASSERT_TRUE(ForceLevelResult(false));
    Reload();
    // At level 2 a second attempt plays from its first frame on. Here no skin pick has shown the
    // player yet, and the level must still be waiting after thirty frames.
    Frame(30);
    engine::SceneObject* player = ActiveScene().Find("/Player");
    EXPECT_EQ(State(), GameState::READY) << "a retry must not start with the player hidden";
    EXPECT_FALSE(player->ActiveSelf());
    EXPECT_TRUE(ActiveScene().Find("/Canvas/ReadyWindow/PickPanel")->ActiveInHierarchy());

    // The pick shows the player and its own start action begins play.
    PickASkin();
    // The reloaded scene has its own pick buttons, looked up afresh inside PickASkin; the player
    // pointer was taken after the reload and so belongs to this scene as well.
    EXPECT_EQ(State(), GameState::PLAYING);
    EXPECT_TRUE(player->ActiveSelf());
}

// "Only" is about attempts, not about the level: the screen stays away on the retry of level three
// and comes back on the first attempt at level four.
TEST_F(LevelFlow, TheStartScreenShowsOnTheFirstAttemptAtLevelThreeOnly) {
    LoadGameAt(3);
    EXPECT_FALSE(StartScreenShown()) << "hidden while loading";
    Frame();
    EXPECT_TRUE(StartScreenShown());
    PressStart();
    EXPECT_FALSE(StartScreenShown());

    ForceLevelResult(false);
    Reload();
    FrameProbe& retry = AddProbe();
    Frame();
    EXPECT_EQ(retry.seen, std::vector<std::string>{kReady}) << "no frame of the screen on a retry";
    EXPECT_EQ(State(), GameState::PLAYING);

    // Winning the retry moves the stored level from 3 to 4, so the next reload is a first attempt
    // again.
    ForceLevelResult(true);
    Reload();
    Frame();
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 4);
    EXPECT_TRUE(StartScreenShown()) << "the first attempt at the next level shows it again";
}

}  // namespace
