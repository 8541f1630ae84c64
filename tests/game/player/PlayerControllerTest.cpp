/*
 * Tests the controller that ties the stored skin, the pick buttons and the game state to the
 * player. The fixture writes the level and skin to the store, loads a scene that Rig builds in
 * code, and runs one frame so that the controller's start reads those values. After that a click
 * on a pick button or a call to SetState drives the controller, and the tests read the result from
 * the player, its skins and the store. The store and the static player events are not rebuilt with
 * the scene, so the tests reset them where it matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/core/GameStateManager.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterJoystickController.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/Fart.h"
#include "game/player/FartRangeController.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "tests/framework/levels/StoreFixture.h"
#include "tests/support/TestWorld.h"

using namespace Brindle;
using namespace Brindle::Puffgrove;
using engine::Vec3;

namespace {

// Returns the skin asset at the path and adds it on first use. The asset database is a single
// instance, so each rebuilt scene gets the same asset and with it the same hash code, which is the
// number kept in the store.
CharacterSkinData& SkinAt(const std::string& path) {
    auto& assets = engine::AssetDatabase::Instance();
    if (auto* found = dynamic_cast<CharacterSkinData*>(assets.Find(path))) return *found;
    return static_cast<CharacterSkinData&>(assets.Add(path, std::make_unique<CharacterSkinData>()));
}

// The player with two skins, the state manager, the controller and a pick button per skin, as
// the game scene lays them out; rebuilt on every load.
struct Rig {
    GameStateManager* states = nullptr;
    Player* player = nullptr;
    CharacterMover* mover = nullptr;
    CharacterJoystickController* steering = nullptr;
    CharacterSkin* classic = nullptr;
    CharacterSkin* punk = nullptr;
    PlayerController* controller = nullptr;
    PickCharacterButton* pickClassic = nullptr;
    PickCharacterButton* pickPunk = nullptr;

    // Every pointer is set anew here, because a load replaces the scene that the previous ones
    // pointed into.
    void Build(engine::Scene& scene) {
        states = &scene.CreateObject("GameState").AddComponent<GameStateManager>();
        engine::SceneObject& body = scene.CreateObject("Player");
        body.AddComponent<engine::CharacterController>();
        mover = &body.AddComponent<CharacterMover>();
        steering = &body.AddComponent<CharacterJoystickController>();
        body.AddComponent<Fart>();
        body.AddComponent<FartRangeController>();
        auto skin = [&](const char* name) {
            engine::SceneObject& o = scene.CreateObject(name, &body.GetTransform());
            auto& animatorController = o.AddComponent<Brindle::AnimatorController>();
            animatorController.animator = &o.AddComponent<engine::Animator>();
            auto& s = o.AddComponent<CharacterSkin>();
            s.skinData = &SkinAt(std::string("resources/Skins/") + name);
            return &s;
        };
        classic = skin("Classic");
        punk = skin("Punk");
        // Added to the body after the mover, the steering and both skins, so that they are there
        // for it to find.
        player = &body.AddComponent<Player>();

        controller = &scene.CreateObject("PlayerController").AddComponent<PlayerController>();
        controller->player = player;
        controller->gameStateManager = states;
        controller->victoryAnimation = "Victory";
        controller->gameOverAnimation = "Defeat";

        auto pick = [&](const char* name, CharacterSkin* s) {
            engine::SceneObject& o = scene.CreateObject(name);
            o.AddComponent<engine::Button>();
            auto& p = o.AddComponent<PickCharacterButton>();
            // The button refers to the skin's asset and not to the component in the scene; the
            // hash code links the two.
            p.skin = s->skinData;
            return &p;
        };
        pickClassic = pick("PickClassic", classic);
        pickPunk = pick("PickPunk", punk);
    }

    bool Shown() const { return player->Object().ActiveInHierarchy(); }
    bool Wears(const CharacterSkin* s) const { return s->Object().ActiveSelf(); }
    // Goes through the mover, so it is the animator of the skin being worn. It needs a worn skin,
    // as the pointer is not checked.
    engine::Animator& Animator() const { return *mover->AnimatorController()->animator; }
};

class PlayerControllerTest : public testing_support::StoreFixture {
protected:
    // Loads the level with `level` and `skin` stored (skin 0: none chosen) and runs its starts.
    void Load(int level, int skin) {
        // Both values must be stored before LoadScene, since the start in the frame below already
        // acts on them.
        Store().SetInt("LEVEL", level);
        // A skin of 0 writes nothing and leaves an older choice in the store.
        if (skin) Store().SetInt("_SKIN_", skin);
        world.runtime.SetSceneSource([this](const std::string&, engine::Scene& scene) { rig.Build(scene); });
        world.runtime.LoadScene("Level");
        world.Frame();
    }
    static int Id(const CharacterSkin* s) { return s->skinData->GetHashCode(); }
    int StoredSkin() { return Store().GetInt("_SKIN_"); }

    testing_support::TestWorld world;
    Rig rig;
};

// True when the player looks along -z, within 1e-4 on each axis.
bool FacesWorldBack(const Player& player) {
    Vec3 f = player.GetTransform().Forward();
    return std::abs(f.x) < 1e-4f && std::abs(f.y) < 1e-4f && std::abs(f.z + 1) < 1e-4f;
}

}  // namespace

TEST_F(PlayerControllerTest, StartShowsTheStoredSkinExceptOnLevelOneOrWithNoneChosen) {
    struct Case { int level; bool stored; int unknownId; bool shown; };
    constexpr Case kCases[] = {
        {3, false, 0, false},   // no skin chosen yet
        {1, true, 0, false},    // the first level always opens with a pick
        {2, true, 0, true},     // the stored skin is worn
        {2, false, 12345, true},  // a stored number that matches no skin: shown, nothing worn
    };
    for (auto c : kCases) {
        // Load does not write a 0, so without this line the case stored before would carry over.
        Store().SetInt("_SKIN_", 0);
        // An unknown id goes first, then the punk skin's hash, then 0 for none. The last case
        // therefore stores 12345, which belongs to neither skin.
        int id = c.unknownId ? c.unknownId : (c.stored ? SkinAt("resources/Skins/Punk").GetHashCode() : 0);
        Load(c.level, id);
        SCOPED_TRACE("level " + std::to_string(c.level) + ", stored " + std::to_string(id));
        EXPECT_EQ(rig.Shown(), c.shown);
        // A hidden player has no skin to check.
        if (!c.shown) continue;
        EXPECT_FALSE(rig.Wears(rig.classic));
        EXPECT_EQ(rig.Wears(rig.punk), c.unknownId == 0);
        if (c.unknownId == 0) {
            EXPECT_EQ(rig.mover->AnimatorController(), rig.punk->AnimatorController());
        }
    }
}

TEST_F(PlayerControllerTest, APickIsStoredWornAndShowsThePlayer) {
    Load(1, 0);
    ASSERT_FALSE(rig.Shown());
    // Nothing runs a frame between the click and the checks, so storing, wearing and showing all
    // happen within the click.
    rig.pickPunk->button->Click();
    EXPECT_EQ(StoredSkin(), Id(rig.punk));
    EXPECT_TRUE(rig.Shown());
    EXPECT_TRUE(rig.Wears(rig.punk));
    EXPECT_FALSE(rig.Wears(rig.classic));
    EXPECT_EQ(rig.mover->AnimatorController(), rig.punk->AnimatorController());

    rig.pickClassic->button->Click();
    EXPECT_EQ(StoredSkin(), Id(rig.classic));
    EXPECT_TRUE(rig.Wears(rig.classic));
    EXPECT_FALSE(rig.Wears(rig.punk));

    rig.pickClassic->skin = nullptr;
    rig.pickClassic->button->Click();
    EXPECT_EQ(StoredSkin(), Id(rig.classic)) << "a button without a skin picks nothing";

    // With the controller gone the click stores nothing, which shows that the controller does the
    // storing and the button only announces the pick.
    world.GetScene().Destroy(*rig.controller);
    rig.pickPunk->button->Click();
    EXPECT_EQ(StoredSkin(), Id(rig.classic)) << "a destroyed controller no longer listens";
}

TEST_F(PlayerControllerTest, TheLevelEndFreezesTurnsAndAnimatesThePlayer) {
    struct Case { GameState state; bool fallen; const char* animation; };
    // A fall outlasts a game over but not a win: the same fallen player keeps the fall animation
    // in the third case and plays the victory in the fourth.
    constexpr Case kCases[] = {
        {GameState::WIN, false, "Victory"},
        {GameState::GAME_OVER, false, "Defeat"},
        {GameState::GAME_OVER, true, Player::kFallAnimation},  // the fall stays
        {GameState::WIN, true, "Victory"},
    };
    for (auto c : kCases) {
        SCOPED_TRACE(std::string(c.animation) + (c.fallen ? " after a fall" : ""));
        Load(2, SkinAt("resources/Skins/Classic").GetHashCode());
        rig.states->SetState(GameState::PLAYING);
        if (c.fallen) rig.player->Fall();
        world.RunFrames(2);
        rig.states->SetState(c.state);
        // The steering is off as soon as the state changes, before another frame has run.
        EXPECT_FALSE(rig.steering->Enabled());
        EXPECT_TRUE(rig.Animator().IsPlaying(c.animation));
        // Slow motion must not hold the turn back: it waits in real time.
        engine::Time::SetTimeScale(0.1f);
        // The turn comes between 0.15 and 0.25 seconds after the state change. At a scale of 0.1 a
        // wait in game time would have counted only 0.025 seconds by then.
        world.RunSeconds(0.15);
        EXPECT_FALSE(FacesWorldBack(*rig.player));
        world.RunSeconds(0.1);
        EXPECT_TRUE(FacesWorldBack(*rig.player));
        // The time scale is global and would otherwise slow down the next case.
        engine::Time::SetTimeScale(1);
        world.RunSeconds(1);
        EXPECT_TRUE(rig.Animator().IsPlaying(c.animation)) << "the end animation holds";
    }
}

TEST_F(PlayerControllerTest, OtherStatesLeaveThePlayerAlone) {
    Load(2, SkinAt("resources/Skins/Classic").GetHashCode());
    for (GameState state : {GameState::READY, GameState::PLAYING, GameState::PAUSED}) {
        rig.states->SetState(state);
        // Half a second is longer than the 0.25 within which a level end turns the player, so a
        // wrongly started turn would show here.
        world.RunSeconds(0.5);
        EXPECT_TRUE(rig.steering->Enabled());
        EXPECT_TRUE(rig.mover->Enabled());
        EXPECT_FALSE(FacesWorldBack(*rig.player));
        EXPECT_TRUE(rig.Animator().IsPlaying("Idle"));
    }
}

TEST_F(PlayerControllerTest, AWinCancelsTheDrainAndThePendingStopNotice) {
    Load(2, SkinAt("resources/Skins/Classic").GetHashCode());
    int stopNotices = 0;
    int drainSteps = 0;
    // These events are static and the handlers refer to local counters, so they have to be removed
    // before the test returns.
    Player::OnStopFart.Add(this, [&](Player*, EatEventArgs) { ++stopNotices; });
    Player::OnFart.Add(this, [&](Player*, FartEventArgs) { ++drainSteps; });
    struct Snack : IFood {
        int Value() const override { return 5; }
        void Eat() override {}
    } snack;
    rig.player->Eat(snack);
    rig.player->StartFart();
    world.RunFrames(10);
    // Stopping leaves a notice waiting for its delay. The win follows without a frame in between,
    // so the notice is still pending when it must be cancelled.
    rig.player->StopFart();
    rig.states->SetState(GameState::WIN);
    // The drain may have taken steps in the ten frames before, so the test compares with this
    // count and not with 0.
    int stepsAtWin = drainSteps;
    world.RunSeconds(3);
    EXPECT_EQ(stopNotices, 0);
    EXPECT_EQ(drainSteps, stepsAtWin);
    EXPECT_FALSE(rig.player->IsFarting());
    Player::OnStopFart.RemoveAll(this);
    Player::OnFart.RemoveAll(this);
}
