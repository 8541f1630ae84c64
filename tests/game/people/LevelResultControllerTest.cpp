/*
 * Checks how a level ends, from infections and the all-areas report to a star event and a win or a
 * loss. A report with enough people for three stars settles the level at once; otherwise the
 * result waits about a second and uses the infections counted by then. Infecting everyone takes a
 * separate path that gives three stars after about two seconds and replaces a result still
 * waiting. Most tests raise the events directly, and the last one drives them through a real fart,
 * particles and an area. Star events go to the shared log, and the state is read from the state
 * manager.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "framework/core/GameStateManager.h"
#include "framework/levels/ILevel.h"
#include "game/people/FartAreasController.h"
#include "game/people/FartParticle.h"
#include "game/people/LevelResultController.h"
#include "game/people/PeopleGoalController.h"
#include "tests/game/people/PeopleWorld.h"

using namespace Brindle::Puffgrove;
using Brindle::GameState;
using testing_support::Log;
using testing_support::PlainLevel;

namespace {

class LevelResultWorld : public testing_support::PeopleWorld {
protected:
    void SetUp() override {
        PeopleWorld::SetUp();
        manager = &At("GameState", {}).AddComponent<Brindle::GameStateManager>();
        manager->SetState(GameState::PLAYING);
        goal = &At("Goal", {}).AddComponent<PeopleGoalController>();
        engine::SceneObject& o = At("Result", {});
        // The controller must find the state manager, the goal and the star listeners set when it
        // starts, so its object stays inactive until they are.
        o.SetActive(false);
        result = &o.AddComponent<LevelResultController>();
        result->gameStateManager = manager;
        result->peopleController = goal;
        result->oneStar.AddListener([] { Log().Add("one star"); });
        result->twoStars.AddListener([] { Log().Add("two stars"); });
        result->threeStars.AddListener([] { Log().Add("three stars"); });
        o.SetActive(true);
    }

    engine::SceneObject& LevelOf(int count) {
        engine::SceneObject& root = At("Level", {});
        // People are appended, so a second level in the same test would leave the first level's
        // people at the front, where InfectUpTo begins.
        for (int i = 0; i < count; ++i) people.push_back(&SpawnPerson("P" + std::to_string(i), {}, &root));
        return root;
    }
    // Infects people in order until `count` of them are infected.
    void InfectUpTo(int count) {
        // Starts from the first person on each call, so people already infected are infected
        // again; the tests rely on that not counting twice. The count must not exceed the people
        // spawned.
        for (int i = 0; i < count; ++i) people[static_cast<size_t>(i)]->Infect();
    }
    void AllAreasReported() { FartAreasController::OnFartInAllAreas.Raise(); }

    std::vector<std::string> Stars() const {
        std::vector<std::string> out;
        // Keeps order and repeats, so a star event fired twice shows up as two entries.
        for (const std::string& e : Log().Entries())
            if (e.find("star") != std::string::npos) out.push_back(e);
        return out;
    }
    GameState State() const { return manager->GameState(); }

    Brindle::GameStateManager* manager = nullptr;
    PeopleGoalController* goal = nullptr;
    LevelResultController* result = nullptr;
    std::vector<Person*> people;
};

struct ResultCase {
    const char* name;
    int people;
    float one, two, three;
    int infected;     // when every area has reported
    int duringWait;   // more people infected while the result waits
    bool atOnce;      // no wait
    const char* star; // the one star event, or empty for none
    GameState state;
};

// GoogleTest finds this by its name and prints the case's name in place of the struct's raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

// A share becomes a head count, and reaching it exactly is enough: 0.6 of 10 people needs 6. For 7
// people, 0.9 gives 6.3, and 6 infected already earn three stars. With nobody in the level the
// needed count is 0, which is met at once.
const ResultCase kResults[] = {
    {"ThreeStarsAtOnce", 10, 0.3f, 0.6f, 0.9f, 9, 0, true, "three stars", GameState::WIN},
    {"TwoStars", 10, 0.3f, 0.6f, 0.9f, 7, 0, false, "two stars", GameState::WIN},
    {"ExactlyTheTwoStarCount", 10, 0.3f, 0.6f, 0.9f, 6, 0, false, "two stars", GameState::WIN},
    {"ExactlyTheOneStarCount", 10, 0.3f, 0.6f, 0.9f, 3, 0, false, "one star", GameState::WIN},
    {"BelowOneStar", 10, 0.3f, 0.6f, 0.9f, 2, 0, false, "", GameState::GAME_OVER},
    {"InfectedDuringTheWaitCount", 10, 0.3f, 0.6f, 0.9f, 5, 1, false, "two stars", GameState::WIN},
    {"ReachingThreeStarsDuringTheWait", 10, 0.3f, 0.6f, 0.9f, 8, 1, false, "three stars", GameState::WIN},
    {"AZeroOneStarShareAlwaysWins", 10, 0.0f, 0.6f, 0.9f, 0, 0, false, "one star", GameState::WIN},
    {"SevenPeopleNeedSixForThree", 7, 0.3f, 0.6f, 0.9f, 6, 0, true, "three stars", GameState::WIN},
    {"NoPeopleGiveThreeStarsAtOnce", 0, 0.3f, 0.6f, 0.9f, 0, 0, true, "three stars", GameState::WIN},
};

class AllAreasResult : public LevelResultWorld, public ::testing::WithParamInterface<ResultCase> {};

// Run with the game paused: the waits are real time.
TEST_P(AllAreasResult, GivesTheHighestStarReachedOrALoss) {
    const ResultCase& c = GetParam();
    engine::Time::SetTimeScale(0);
    AnnounceLevel(LevelOf(c.people), c.one, c.two, c.three);
    InfectUpTo(c.infected);
    AllAreasReported();
    std::vector<std::string> expected;
    if (*c.star) expected.push_back(c.star);

    if (c.atOnce) {
        // No frame has run since the report, so the result must have been given inside that call.
        EXPECT_EQ(Stars(), expected);
        EXPECT_EQ(State(), c.state);
        return;
    }
    EXPECT_TRUE(Stars().empty());
    world.RunSeconds(0.5);
    // Raises the total halfway through the wait. In the case with 5 infected and 1 more, the sixth
    // person lifts one star to two, which shows that the count is taken when the wait ends.
    InfectUpTo(c.infected + c.duringWait);
    world.RunSeconds(0.45);
    EXPECT_TRUE(Stars().empty());
    EXPECT_EQ(State(), GameState::PLAYING);
    // The checks stand at 0.95 and 1.05 seconds, on either side of the one-second wait.
    world.RunSeconds(0.1);
    EXPECT_EQ(Stars(), expected);
    EXPECT_EQ(State(), c.state);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AllAreasResult, ::testing::ValuesIn(kResults),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

class LevelResult : public LevelResultWorld {};

TEST_F(LevelResult, TheLastPersonDuringTheWaitCancelsItAndThreeStarsFollowInTwoSeconds) {
    // At a quarter of normal speed, a wait in game time would take four times as long and miss the
    // checks below.
    engine::Time::SetTimeScale(0.25f);
    AnnounceLevel(LevelOf(10));
    InfectUpTo(7);
    AllAreasReported();
    world.RunSeconds(0.5);
    InfectUpTo(10);
    // By now 2.4 seconds have passed since the report, well beyond its one-second wait, yet only
    // 1.9 since the last infection.
    world.RunSeconds(1.9);
    EXPECT_TRUE(Stars().empty()) << "the pending two-star result never fires";
    EXPECT_EQ(State(), GameState::PLAYING);
    world.RunSeconds(0.15);
    EXPECT_EQ(Stars(), std::vector<std::string>{"three stars"});
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(LevelResult, OnceEveryoneIsInfectedTheAllAreasReportIsIgnored) {
    AnnounceLevel(LevelOf(10));
    InfectUpTo(10);
    // Ten of ten would earn three stars at once if this report were heard; the empty star list
    // shows that the wait for everyone has taken over.
    AllAreasReported();
    EXPECT_TRUE(Stars().empty());
    world.RunSeconds(1.95);
    EXPECT_EQ(State(), GameState::PLAYING);
    world.RunSeconds(0.1);
    // Time for a second result to show itself, if the ignored report had left one waiting.
    world.RunSeconds(3);
    EXPECT_EQ(Stars(), std::vector<std::string>{"three stars"});
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(LevelResult, ALossTurnsIntoAWinWhenEveryoneIsInfectedLater) {
    AnnounceLevel(LevelOf(10));
    InfectUpTo(2);
    AllAreasReported();
    world.RunSeconds(1.05);
    // An assertion that stops the test, because the win below only means something if the loss
    // came first.
    ASSERT_EQ(State(), GameState::GAME_OVER);
    InfectUpTo(10);
    world.RunSeconds(2.05);
    EXPECT_EQ(Stars(), std::vector<std::string>{"three stars"});
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(LevelResult, AnImmediateWinStillHearsTheLastPerson) {
    AnnounceLevel(LevelOf(10));
    InfectUpTo(9);
    AllAreasReported();
    // Nine of ten has already won on the report. The last person still starts the two-second path,
    // so the three-star event fires a second time.
    InfectUpTo(10);
    world.RunSeconds(2.05);
    EXPECT_EQ(Stars(), (std::vector<std::string>{"three stars", "three stars"}));
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(LevelResult, ALevelWithoutStarSharesOnlyEndsWhenEveryoneIsInfected) {
    PlainLevel level(&LevelOf(4));
    Brindle::LevelCreator::OnLevelCreated.Raise(nullptr, &level);
    InfectUpTo(3);
    // Three of four are infected, but without shares there is nothing to measure them against, so
    // the report leaves the level running.
    AllAreasReported();
    world.RunSeconds(3);
    EXPECT_EQ(State(), GameState::PLAYING);
    InfectUpTo(4);
    world.RunSeconds(2.05);
    EXPECT_EQ(Stars(), std::vector<std::string>{"three stars"});
    EXPECT_EQ(State(), GameState::WIN);
}

TEST_F(LevelResult, OnlyTheFirstLevelBuiltIsUsedAndNothingBeforeIt) {
    AllAreasReported();
    world.RunSeconds(2);
    EXPECT_EQ(State(), GameState::PLAYING);

    PlainLevel plain(&LevelOf(0));
    // The plain level is the first one built and takes the controller's only place. The level
    // after it, though empty and able to give three stars at once, is therefore ignored.
    Brindle::LevelCreator::OnLevelCreated.Raise(nullptr, &plain);
    AnnounceLevel(LevelOf(0));  // shares that would give three stars at once
    AllAreasReported();
    world.RunSeconds(2);
    EXPECT_EQ(State(), GameState::PLAYING);
}

TEST_F(LevelResult, APendingResultDiesWithTheController) {
    AnnounceLevel(LevelOf(10));
    InfectUpTo(7);
    AllAreasReported();
    // Destroyed with a two-star result waiting. The later infections then try the everyone path
    // too, and neither may reach the listeners or the state.
    world.GetScene().Destroy(result->Object());
    world.RunSeconds(1.5);
    InfectUpTo(10);
    world.RunSeconds(2.5);
    EXPECT_TRUE(Stars().empty());
    EXPECT_EQ(State(), GameState::PLAYING);
}

// The whole road: a fart started inside the only area, particles infecting two of four people,
// the stop notice, the area's report, and the result a real second later with the game paused.
TEST_F(LevelResult, AFartInTheOnlyAreaEndsTheLevelWithTheStarsItEarned) {
    world.runtime.AddSystem(&particles);
    At("Areas", {}).AddComponent<FartAreasController>();
    engine::SceneObject& root = At("Level", {});
    SpawnArea("Area", {0, 0, 0}, {20, 4, 20}, &root);
    people = {&SpawnPerson("Front", {0, 0, 3}, &root), &SpawnPerson("Left", {-3, 0, 0}, &root),
              &SpawnPerson("Right", {5, 0, 0}, &root), &SpawnPerson("Back", {0, 0, -6}, &root)};
    AnnounceLevel(root, 0.25f, 0.5f, 0.75f);
    SpawnPlayer({0, 0, 0});
    // One cloud flies along +z towards Front and the other along -x towards Left. Right and Back
    // stand the other way and stay healthy, which leaves 2 of 4: the two-star share of 0.5, below
    // the 0.75 for three.
    for (Vec3 forward : {Vec3{0, 0, 1}, Vec3{-1, 0, 0}}) {
        engine::SceneObject& o = At("Cloud", {0, 1, 0});
        // Inactive until it is set up, because the burst is due at time zero and must find the
        // speed, the shape and the FartParticle in place.
        o.SetActive(false);
        o.GetTransform().SetForward(forward);
        auto& cloud = o.AddComponent<engine::ParticleSystem>();
        cloud.startSpeed = 10;
        cloud.emissionRate = 0;
        // No spread and no radius make the particles fly in a straight line. At speed 10 they
        // cover the 3 units in about 0.3 seconds, within the half second run below.
        cloud.shapeAngle = 0;
        cloud.shapeRadius = 0;
        cloud.collision = true;
        cloud.bursts = {{0.0f, 5}};
        o.AddComponent<FartParticle>();
        o.SetActive(true);
    }

    player->StartFart();
    world.RunSeconds(0.5);
    EXPECT_EQ(goal->Activateds(), 2);
    player->StopFart();
    engine::Time::SetTimeScale(0);
    // Covers the delay of the stop notice, which has to run out although game time stands still.
    world.RunSeconds(0.25);
    EXPECT_EQ(Log().Count("all areas"), 1);
    EXPECT_EQ(State(), GameState::PLAYING);
    world.RunSeconds(1);
    EXPECT_EQ(Stars(), std::vector<std::string>{"two stars"});
    EXPECT_EQ(State(), GameState::WIN);
}

}  // namespace
