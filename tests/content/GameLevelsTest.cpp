// The Game scene with the shipped levels, played through its own interface: every stored level
// builds a level that can be played and won, the first level opens with a pick, guards and doors
// end a level the way the windows tell, and a claimed win moves on to the next level.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Layers.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/ILevelPayload.h"
#include "framework/levels/IPlayerSpawnPosition.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/LevelRecipeBase.h"
#include "framework/levels/PlayerSpawner.h"
#include "game/levels/LevelDataPayload.h"
#include "game/people/Door.h"
#include "game/people/Fan.h"
#include "game/people/FartAreasController.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/PeopleGoalController.h"
#include "game/people/Person.h"
#include "game/people/Watcher.h"
#include "game/people/WayPointMover.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/Food.h"
#include "tests/content/GameContentFixture.h"

using namespace content_test;
using Brindle::GameState;
using namespace Brindle::Puffgrove;

namespace {

constexpr const char* kWin = "/Canvas/WinWindow";
constexpr const char* kGameOver = "/Canvas/GameOverWindow/Panel";
constexpr const char* kFartButton = "/Canvas/PlayingWindow/FartButton";

// Helpers that reach the level built by /LevelCreator and play it. They look objects up anew on
// each call, because LoadGameAt loads the scene again and objects found before it can't be relied
// on.
class GameLevels : public GameContent {
protected:
    engine::SceneObject& LevelRoot() {
        Brindle::ILevel* level = Get<Brindle::LevelCreator>("/LevelCreator").Level();
        // Throws because an assertion can't be used in a function that returns a reference; the
        // test framework reports the exception as a failure of the test.
        if (!level) throw std::runtime_error("no level was built");
        return *level->LevelGameObject();
    }
    std::vector<Person*> People() { return LevelRoot().GetComponentsInChildren<Person>(); }
    // The level's areas, nearest the start first.
    std::vector<FartDetectionArea*> Areas() {
        auto areas = LevelRoot().GetComponentsInChildren<FartDetectionArea>();
        // Nearest means lowest z: areas at z 12, 4 and 8 come out as 4, 8, 12. Areas with equal z
        // keep the order in which they were found.
        std::stable_sort(areas.begin(), areas.end(), [](auto* a, auto* b) {
            return a->GetTransform().Position().z < b->GetTransform().Position().z;
        });
        return areas;
    }
    int Infected() { return Get<PeopleGoalController>("/Canvas/Hud/Goal").Activateds(); }
    int GoldStars() {
        int stars = 0;
        // Asks ActiveSelf, so the count does not depend on whether the window around the stars is
        // shown yet. Each lit star adds 1.
        for (int i = 1; i <= 3; ++i) stars += At(std::string(kWin) + "/Panel/Stars/Star" + std::to_string(i) + "/Gold").ActiveSelf();
        return stars;
    }
    // The start control of a first attempt: a look on the first level, else "Tap to start".
    void StartLevel() {
        if (Shown("/Canvas/ReadyWindow/PickPanel")) Tap("/Canvas/ReadyWindow/PickPanel/Skins/Classic");
        else Tap("/Canvas/ReadyWindow/TapToStart");
        // An assertion in a helper leaves just the helper; the calling test carries on after it.
        ASSERT_EQ(State(), GameState::PLAYING);
    }
    void LookAway() {
        // Switches off the watchers present now, so it has to follow the load of the level it is
        // meant for.
        for (Watcher* w : Scene().FindObjectsOfType<Watcher>()) w->SetEnabled(false);
    }
    // Full of gas at `area`'s middle, the fart button held until the gas is spent, then let go
    // and the stop notice waited for.
    void FartAt(const FartDetectionArea& area) {
        engine::Vec3 p = area.GetTransform().Position();
        PlacePlayer(p.x, p.z);
        Frame();
        Meal meal(ThePlayer().gasChargeCapacity);
        ThePlayer().Eat(meal);
        Press(kFartButton);
        // Waits until the player is neither farting nor has fart time left. The limit of 300
        // frames, 5 seconds, makes a fart that does not end fail a later check instead of hanging
        // the run.
        for (int i = 0; i < 300 && (ThePlayer().IsFarting() || ThePlayer().CurrentFartTime() > 0); ++i) Frame();
        Lift();
        Seconds(0.8);
    }
    void WaitForResult() {
        // Gives up silently after 480 frames, 8 seconds; the caller has to check the state it ends
        // in.
        for (int i = 0; i < 480 && State() == GameState::PLAYING; ++i) Frame();
    }
    // Fart in the middle of every area, nearest first, with the guards looking the other way.
    void FartInEveryArea() {
        LookAway();
        // FartAt teleports the player, so a shut door does not keep the next area out of reach.
        // That is why the test of every level checks the doors separately.
        for (FartDetectionArea* area : Areas()) FartAt(*area);
        WaitForResult();
    }
};

TEST_F(GameLevels, EveryStoredLevelBuildsALevelWithPeopleAreasAndASpawnPoint) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("stored level " + std::to_string(level));
        LoadGameAt(level);
        ASSERT_EQ(State(), GameState::READY);
        // The built level's own start steps have run by the end of the next frame.
        Frame();
        engine::SceneObject& root = LevelRoot();
        SCOPED_TRACE(root.Name());

        // The built level is asked for a second interface; the cast gives null if it does not have
        // it.
        auto* spawn = dynamic_cast<Brindle::IPlayerSpawnPosition*>(Get<Brindle::LevelCreator>("/LevelCreator").Level());
        ASSERT_NE(spawn, nullptr);
        // Height is left out of the comparison below; x and z have to agree.
        engine::Vec3 at = ThePlayer().GetTransform().Position(), expected = spawn->PlayerSpawner()->Position();
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.z, expected.z);

        std::vector<Person*> people = People();
        EXPECT_EQ(Get<PeopleGoalController>("/Canvas/Hud/Goal").Total(), static_cast<int>(people.size()));
        for (Person* p : people) {
            EXPECT_EQ(p->Object().Layer(), engine::Layers::NameToLayer("People")) << p->Object().Name();
            EXPECT_NE(p->Object().GetComponent<engine::Collider>(), nullptr) << p->Object().Name();
        }
        std::vector<FartDetectionArea*> areas = Areas();
        // Without areas the loops below would have nothing to check and would pass.
        ASSERT_FALSE(areas.empty());
        EXPECT_EQ(Get<FartAreasController>("/People").areas, static_cast<int>(areas.size()));
        for (FartDetectionArea* area : areas) {
            // Counted for each area by itself, so a person standing where two areas overlap counts
            // in both.
            int inside = static_cast<int>(std::count_if(people.begin(), people.end(),
                                                        [&](Person* p) { return area->IsInside(p->GetTransform()); }));
            EXPECT_GE(inside, 2) << area->Object().Name() << " has too few people to be worth a fart";
        }
        for (Door* door : root.GetComponentsInChildren<Door>()) {
            // The door's area must be one of this level's own. A door with no area, or with one
            // from elsewhere, is not in the list and fails.
            EXPECT_NE(std::find(areas.begin(), areas.end(), door->fartArea), areas.end()) << door->Object().Name();
            // A fresh door has counted nobody: with minToOpen 3 its sign reads "0/3".
            EXPECT_EQ(door->textMesh->Text(), "0/" + std::to_string(door->minToOpen));
        }
        for (WayPointMover* mover : root.GetComponentsInChildren<WayPointMover>()) {
            EXPECT_TRUE(mover->seq.IsActive()) << mover->Object().Name() << " does not walk";
            for (engine::Transform* point : mover->wayPoints) EXPECT_NE(point, nullptr) << mover->Object().Name();
        }
        for (Watcher* guard : root.GetComponentsInChildren<Watcher>()) {
            // The cone is dereferenced on the next line, so a missing one has to end the test
            // here.
            ASSERT_NE(guard->dinamicArcMesh, nullptr) << guard->Object().Name();
            EXPECT_TRUE(guard->dinamicArcMesh->IsInitialized()) << guard->Object().Name() << " shows no cone";
        }
        for (Fan* fan : root.GetComponentsInChildren<Fan>()) {
            ASSERT_NE(fan->windSystem, nullptr) << fan->Object().Name();
            EXPECT_EQ(fan->windSystem->directionY, fan->windForce);
        }
        auto food = root.GetComponentsInChildren<Food>();
        EXPECT_GE(static_cast<int>(food.size()), 3);
        for (Food* f : food) {
            // All food shares this tag, whatever it looks like. Its collider must be a trigger,
            // since a solid one would stand in the player's way.
            EXPECT_EQ(f->Object().Tag(), "Burrito");
            ASSERT_NE(f->Object().GetComponent<engine::Collider>(), nullptr);
            EXPECT_TRUE(f->Object().GetComponent<engine::Collider>()->IsTrigger());
        }
    }
}

// Each hand-made level (one map each) and a few generated ones, each in its own case.
class EveryLevel : public GameLevels, public testing::WithParamInterface<int> {};

TEST_P(EveryLevel, FartingInTheMiddleOfEveryAreaWinsIt) {
    LoadGameAt(GetParam());
    SCOPED_TRACE(LevelRoot().Name());
    StartLevel();
    FartInEveryArea();
    EXPECT_EQ(State(), GameState::WIN) << Infected() << " of " << People().size() << " infected";
    // The expectation above does not end the test, so the stars are looked at after a win and
    // skipped otherwise.
    if (State() == GameState::WIN) {
        EXPECT_GE(GoldStars(), 1);
    }
    // A win alone would not prove this, because the player was teleported past the doors.
    for (Door* door : LevelRoot().GetComponentsInChildren<Door>()) EXPECT_TRUE(door->IsOpen()) << door->Object().Name();
}

// Levels 1 to 12 are all played; 13, 16 and 20 are samples of the generated ones.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 20));

TEST_F(GameLevels, ALevelNumberAlwaysBuildsOneMap) {
    // Built again and again with different picks of the recipes' own generator.
    for (int level : {8, 9, 13, 14}) {
        std::set<std::string> maps;
        std::set<std::string> layouts;
        for (unsigned seed = 1; seed <= 4; ++seed) {
            // Seeded before the load, so a build that drew its map or its people from this
            // generator would differ between the four seeds.
            Brindle::LevelRecipeBase::Random().seed(seed);
            LoadGameAt(level);
            maps.insert(LevelRoot().Name());
            std::string layout;
            for (Person* p : People()) {
                engine::Vec3 at = p->GetTransform().Position();
                // Positions become text such as "1.500000,4.000000;", so a whole layout can be
                // compared as one string. The order of the people is part of it.
                layout += std::to_string(at.x) + "," + std::to_string(at.z) + ";";
            }
            layouts.insert(layout);
        }
        SCOPED_TRACE("level " + std::to_string(level));
        // One entry after four builds means that all four agreed. The layouts catch a map that
        // keeps its name but moves its people.
        EXPECT_EQ(maps.size(), 1u);
        EXPECT_EQ(layouts.size(), 1u);
    }
}

TEST_F(GameLevels, GeneratedLevelsKeepGettingHarder) {
    struct Counted {
        size_t guards, areas, spareFood;
        float oneStar;
    };
    auto count = [&](int level) {
        LoadGameAt(level);
        int food = 0;
        // Adds up what the food is worth, not how many pieces lie around.
        for (Food* f : LevelRoot().GetComponentsInChildren<Food>()) food += f->value;
        auto areas = LevelRoot().GetComponentsInChildren<FartDetectionArea>().size();
        auto* payload = dynamic_cast<Brindle::ILevelPayload<LevelDataPayload>*>(Get<Brindle::LevelCreator>("/LevelCreator").Level());
        // Spare food is what remains after two units for each area: food worth 11 with 4 areas
        // leaves 3. The number is unsigned, so it relies on a level holding at least two units per
        // area. A level without a payload gives a star share of -1, and two of those fail the
        // strict comparison below.
        return Counted{LevelRoot().GetComponentsInChildren<Watcher>().size(), areas,
                       static_cast<size_t>(food) - 2 * areas, payload ? payload->Data()->oneStar : -1};
    };
    Counted first = count(13);
    Counted later = count(25);
    // Between levels 13 and 25 guards, spare food and the first star must really change, while the
    // number of areas may stay the same.
    EXPECT_GT(later.guards, first.guards);
    EXPECT_GE(later.areas, first.areas);
    EXPECT_LT(later.spareFood, first.spareFood);
    EXPECT_GT(later.oneStar, first.oneStar);
    Counted before = first;
    // Neighbouring levels may be equally hard but not easier. Each is compared with the one before
    // it, so a dip in the middle can't hide behind a hard level 25.
    for (int level = 14; level <= 25; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Counted c = count(level);
        EXPECT_GE(c.guards, before.guards);
        EXPECT_LE(c.spareFood, before.spareFood);
        EXPECT_GE(c.oneStar, before.oneStar);
        before = c;
    }
}

// After the hand-built maps the levels wear the maps' looks in turn, the same look for a level
// number every time it is built.
TEST_F(GameLevels, GeneratedLevelsWearTheMapsLooksInTurn) {
    auto floorOf = [&](int level) {
        LoadGameAt(level);
        engine::Transform* floor = LevelRoot().GetTransform().Find("Floor");
        // A level without a floor or a renderer gives null here, which the assertion in the loop
        // below turns into a failure.
        auto* renderer = floor ? floor->Object().GetComponent<engine::MeshRenderer>() : nullptr;
        // The name is copied and outlives the next load. The material is compared by address, so
        // building a level again must lead to the same material object.
        return std::pair{LevelRoot().Name(), renderer ? renderer->GetMaterial() : nullptr};
    };
    struct Case {
        int level;
        const char* name;
    };
    std::set<const engine::Material*> floors;
    for (Case c : {Case{13, "Park Arena 13"}, Case{14, "Market Arena 14"}, Case{18, "Harbour Arena 18"},
                   Case{21, "Park Arena 21"}}) {
        SCOPED_TRACE(c.level);
        auto [name, floor] = floorOf(c.level);
        EXPECT_EQ(name, c.name);
        ASSERT_NE(floor, nullptr);
        EXPECT_EQ(floorOf(c.level).second, floor) << "built again, the same look";
        floors.insert(floor);
    }
    // Four levels give three materials: 13, 14 and 18 differ from one another, and 21 adds nothing
    // new.
    EXPECT_EQ(floors.size(), 3u) << "level 21 comes round to level 13's look";
    for (int level = 13; level < 20; ++level) {
        SCOPED_TRACE(level);
        // The first four letters tell the maps apart: level 13 gives "Park" and level 14 gives
        // "Mark".
        EXPECT_NE(floorOf(level).first.substr(0, 4), floorOf(level + 1).first.substr(0, 4)) << "the next level wears another look";
    }
}

TEST_F(GameLevels, TheFirstLevelOpensWithAPickThatDressesThePlayerAndStartsTheLevel) {
    // Null stores 0 as the skin, the state of a player who has not chosen yet.
    LoadGameAt(1, nullptr);
    EXPECT_FALSE(At("/Player").ActiveSelf()) << "hidden until a look is picked";
    EXPECT_TRUE(Shown("/Canvas/ReadyWindow/PickPanel"));
    EXPECT_FALSE(Shown("/Canvas/ReadyWindow/TapToStart"));
    EXPECT_FALSE(Shown("/Canvas/StartScreen"));

    // One tap has to do two things, dress the player and start the level; no other control is
    // touched before the checks.
    Tap("/Canvas/ReadyWindow/PickPanel/Skins/Pirate");
    EXPECT_EQ(State(), GameState::PLAYING);
    EXPECT_TRUE(At("/Player").ActiveSelf());
    EXPECT_TRUE(Shown("/Player/Skins/Pirate"));
    EXPECT_FALSE(Shown("/Player/Skins/Classic"));
    EXPECT_EQ(Store().GetInt("_SKIN_", 0), CharacterSkinData::StringHash("Pirate"));
    EXPECT_TRUE(Shown("/Canvas/PlayingWindow/Hint"));
    EXPECT_TRUE(Shown("/Canvas/PlayingWindow/Joystick"));
}

TEST_F(GameLevels, ALaterLevelOpensOnTheStartScreenWearingTheStoredLook) {
    LoadGameAt(5, "Punk");
    EXPECT_TRUE(Shown("/Canvas/StartScreen"));
    EXPECT_TRUE(Shown("/Canvas/ReadyWindow/TapToStart"));
    EXPECT_FALSE(Shown("/Canvas/ReadyWindow/PickPanel"));
    EXPECT_TRUE(Shown("/Player/Skins/Punk"));
    EXPECT_EQ(Get<engine::Text>("/Canvas/Hud/LevelLabel").GetText(), "Level 5");

    // The start screen has its own skin buttons, apart from those of the first level's panel.
    Tap("/Canvas/StartScreen/Skins/Classic");
    EXPECT_TRUE(Shown("/Player/Skins/Classic"));
    EXPECT_FALSE(Shown("/Player/Skins/Punk"));
    EXPECT_EQ(State(), GameState::READY) << "picking a look does not start a later level";
    // The pick panel is hidden on this level, so the helper takes its other branch and presses
    // "Tap to start".
    StartLevel();
    EXPECT_FALSE(Shown("/Canvas/StartScreen"));
    EXPECT_FALSE(Shown("/Canvas/PlayingWindow/Hint")) << "level 5 brings nothing new";
}

TEST_F(GameLevels, EachNewMechanicArrivesWithItsHint) {
    struct Case {
        int level;
        const char* hint;  // the start of it; empty: no hint
    };
    for (Case c : {Case{2, "Every yellow zone"}, Case{3, "Guards only catch you"}, Case{4, "A door opens"},
                   Case{5, ""}, Case{6, "Fans blow"}, Case{7, "Fart next to the vent"}, Case{12, ""}, Case{13, "From here on"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadGameAt(c.level);
        StartLevel();
        // An empty string begins with its terminating zero, so the first character tells whether a
        // hint is expected.
        const bool hinted = *c.hint != 0;
        EXPECT_EQ(Shown("/Canvas/PlayingWindow/Hint"), hinted);
        if (hinted) {
            // Searching backwards from position 0 can match just at the beginning, so 0 means that
            // the text starts with the hint and anything else means it does not.
            EXPECT_EQ(Get<engine::Text>("/Canvas/PlayingWindow/Hint/Text").GetText().rfind(c.hint, 0), 0u);
        }
    }
}

// The vent level: a fart next to the vent blows it, and the gate behind it opens the way on.
TEST_F(GameLevels, AFartNextToTheVentOpensTheGate) {
    LoadGameAt(7);
    StartLevel();
    // A guard who saw the fart would end the level and hide what the vent does.
    LookAway();
    engine::Transform& level = LevelRoot().GetTransform();
    engine::SceneObject& blocker = level.Find("Props/Gate/Blocker")->Object();
    engine::Vec3 vent = level.Find("Props/Vent")->Position();
    EXPECT_TRUE(blocker.ActiveInHierarchy()) << "shut until the vent blows";
    // Beside the vent and not on it, one unit towards lower z: a vent at z 9 puts the player at z
    // 8.
    PlacePlayer(vent.x, vent.z - 1.0f);
    Frame();
    Meal meal(2);
    ThePlayer().Eat(meal);
    Press(kFartButton);
    Seconds(2.0);
    Lift();
    Seconds(0.5);
    EXPECT_FALSE(blocker.ActiveInHierarchy());
    EXPECT_TRUE(level.Find("Props/Vent/Blown")->Object().ActiveInHierarchy()) << "the vent shows it blew";
    EXPECT_EQ(State(), GameState::PLAYING) << "a vent is no area: the level goes on";
}

TEST_F(GameLevels, AGuardWhoSeesAFartEndsTheLevelBusted) {
    LoadGameAt(3);
    StartLevel();
    // Relies on level 3 having a guard, as front() needs a list that is not empty. The guards are
    // left on here, unlike in the tests around this one.
    Watcher* guard = LevelRoot().GetComponentsInChildren<Watcher>().front();
    engine::Transform& eyes = *guard->arcFollowTransform;
    // A point 2.5 units along the guard's line of sight: eyes at z 4 that look towards rising z
    // give z 6.5.
    engine::Vec3 ahead = eyes.Position() + eyes.Forward() * 2.5f;
    PlacePlayer(ahead.x, ahead.z);
    Meal meal(3);
    ThePlayer().Eat(meal);
    Press(kFartButton);
    // Six frames, a tenth of a second, must be enough for the guard to notice.
    Frame(6);
    Lift();
    EXPECT_TRUE(ThePlayer().Fallen());
    EXPECT_EQ(State(), GameState::GAME_OVER);
    // The state has already changed; one more frame lets the window follow before its parts are
    // checked.
    Frame();
    EXPECT_TRUE(Shown(std::string(kGameOver) + "/Busted"));
    EXPECT_FALSE(Shown(std::string(kGameOver) + "/Smell"));
    EXPECT_TRUE(Shown(std::string(kGameOver) + "/Retry"));
}

TEST_F(GameLevels, ADoorLeftShutEndsTheLevelLocked) {
    LoadGameAt(4);
    StartLevel();
    // With the guards out of play, the loss can't come from being seen.
    LookAway();
    Door& door = *LevelRoot().GetComponentsInChildren<Door>().front();
    engine::Vec3 p = door.fartArea->GetTransform().Position();
    PlacePlayer(p.x, p.z);
    // A fart with nothing in it: over at once, and the area reports nobody.
    ThePlayer().StartFart();
    Seconds(0.5);
    // Nobody was counted in the door's area, so the door stays shut, and with no way on the level
    // is lost.
    EXPECT_FALSE(door.IsOpen());
    EXPECT_EQ(State(), GameState::GAME_OVER);
    Frame();
    EXPECT_TRUE(Shown(std::string(kGameOver) + "/Locked"));
    EXPECT_FALSE(Shown(std::string(kGameOver) + "/Smell"));
}

TEST_F(GameLevels, TheRetryButtonReplaysTheLevel) {
    LoadGameAt(2);
    StartLevel();
    // Set directly, because the test is about the button and not about how the level was lost.
    Get<Brindle::GameStateManager>("/GameState").SetState(GameState::GAME_OVER);
    Frame();
    Tap(std::string(kGameOver) + "/Retry");
    Frame(2);
    // Losing and retrying must leave the stored level as it was.
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 2);
    EXPECT_EQ(State(), GameState::PLAYING) << "a retry starts by itself";
    EXPECT_FALSE(Shown("/Canvas/StartScreen"));
}

TEST_F(GameLevels, ClaimingAWinBanksTheCoinsTimesTheStarsAndOpensTheNextLevel) {
    LoadGameAt(2);
    StartLevel();
    FartInEveryArea();
    ASSERT_EQ(State(), GameState::WIN);
    // Taken while the won level still stands, since claiming loads the next one and its people and
    // stars would be counted instead.
    int stars = GoldStars();
    // Five coins for each infected person, times the stars: 12 people and 2 stars pay 5 * 12 * 2 =
    // 120.
    int reward = 5 * Infected() * stars;
    Frame();
    EXPECT_TRUE(Shown(kWin));
    EXPECT_EQ(Get<engine::Text>(std::string(kWin) + "/Panel/Reward/Amount").GetText(), std::to_string(reward));
    EXPECT_EQ(Get<engine::Text>(std::string(kWin) + "/Panel/Score/Badge/Multiplier").GetText(),
              std::to_string(stars) + "x");
    // The next level is stored by the win itself, before the reward is claimed.
    EXPECT_EQ(Store().GetInt("LEVEL", 0), 3);

    Tap(std::string(kWin) + "/Panel/Claim");
    EXPECT_FALSE(Shown(std::string(kWin) + "/Panel/Claim"));
    EXPECT_TRUE(Shown(std::string(kWin) + "/Panel/Claimed"));
    Seconds(2);
    // The store began in an empty folder, so the balance is exactly this reward.
    EXPECT_EQ(Store().GetInt("_CURRENCY_", 0), reward);
    EXPECT_EQ(State(), GameState::READY) << "the next level";
    // Level 3's map, so the scene was built again from the stored number.
    EXPECT_EQ(LevelRoot().Name(), "Market");
    EXPECT_EQ(Get<engine::Text>("/Canvas/Hud/Currency/Amount").GetText(), std::to_string(reward));
}

}  // namespace
