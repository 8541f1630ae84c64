// People, detection areas, the level result and the step bars as a scene file describes them,
// with a star bound to a marker the way the game's result panel binds it.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/GameStateManager.h"
#include "framework/levels/LevelCreator.h"
#include "game/levels/LevelDataPayload.h"
#include "game/people/EnvironmentStepBar.h"
#include "game/people/FartAreasController.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/FartParticle.h"
#include "game/people/LevelResultController.h"
#include "game/people/PeopleGoalController.h"
#include "game/people/Person.h"
#include "game/people/PersonStepItem.h"
#include "game/people/StepBar.h"
#include "game/people/StepItem.h"
#include "game/people/Vent.h"
#include "tests/support/SceneFlowFixture.h"

using namespace engine;
using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

// References are scene paths and may point at objects that come later in the text, as Result does
// with /Stars. ItemTemplate is inactive and its StepItem is bound to /Marker, so the copies the
// bar makes carry that binding and filling one of them turns the marker active.
const char* kScene = R"({"objects": [
  {"name": "GameState", "components": [{"type": "GameStateManager"}]},
  {"name": "Marker", "components": [{"type": "StepItem"}]},
  {"name": "Row", "components": [{"type": "HorizontalLayoutGroup", "spacing": 8}]},
  {"name": "ItemTemplate", "active": false, "components": [
    {"type": "StepItem", "onActive": [{"target": "/Marker", "call": "StepItem.Active"}]},
    {"type": "PersonStepItem", "onGoalAchieved": [], "onActiveGoal": [], "onDesactiveGoal": []}]},
  {"name": "Bar", "components": [{"type": "StepBar", "stepPrefab": "/ItemTemplate", "parent": "/Row"}]},
  {"name": "Goal", "components": [
    {"type": "PeopleGoalController", "stepBar": "/Bar", "personStepItem": "/ItemTemplate", "layoutGroup": "/Row",
     "onPersonInfected": []}]},
  {"name": "Result", "components": [
    {"type": "LevelResultController", "gameStateManager": "/GameState", "peopleController": "/Goal",
     "delayToThrowResult": 0.5, "delayTo3StarsResult": 0.75, "oneStar": [], "twoStars": [],
     "threeStars": [{"target": "/Stars", "call": "StepItem.Active"}]}]},
  {"name": "Stars", "components": [{"type": "StepItem"}]},
  {"name": "Areas", "components": [{"type": "FartAreasController"}]},
  {"name": "People", "components": [{"type": "PeopleController"}]},
  {"name": "Level", "children": [
    {"name": "Area", "components": [{"type": "BoxCollider", "size": [6, 2, 6]}, {"type": "FartDetectionArea"}]},
    {"name": "Ann", "components": [{"type": "Person", "startAnimation": "AskForHelp",
      "onBadSmell": [{"target": "/Level/Ann", "call": "Person.Protect"}]}]},
    {"name": "Bob", "components": [{"type": "Person"}]}]},
  {"name": "Vent", "components": [{"type": "Vent", "onActive": [{"target": "/Vent", "call": "Vent.Infect"}]}]},
  {"name": "Cloud", "components": [{"type": "FartParticle"}]},
  {"name": "Environment", "components": [
    {"type": "EnvironmentStepBar", "steps": 3, "maxLevel": 12, "stepItems": ["/Environment/A", "/Environment/B"],
     "iconImageContainer": "/Environment/Icon", "iconContainer": "/Environment/Icon",
     "icons": ["sprites/builtin/shade"]}],
   "children": [
     {"name": "A", "components": [{"type": "StepItem"}, {"type": "PersonStepItem"}]},
     {"name": "B", "components": [{"type": "StepItem"}, {"type": "PersonStepItem"}]},
     {"name": "Icon", "components": [{"type": "Image"}]}]}
]})";

class PeopleContent : public testing_support::PhysicalSceneFlowFixture {
protected:
    // The name passed here stands in for a file name, and the test of a misspelled field expects
    // to read it in the error.
    void Load(const std::string& text) { LoadText(text, "people.json"); }
};

TEST_F(PeopleContent, ASceneFileSetsEveryFieldAndTheLastPersonEndsTheLevelWithThreeStars) {
    Store().SetInt("LEVEL", 1);
    Load(kScene);
    Frame();
    // The Cloud object lists just a FartParticle, so the particle system found here came with it.
    ASSERT_NE(Find<FartParticle>()->Object().GetComponent<ParticleSystem>(), nullptr) << "required";
    ASSERT_NE(ActiveScene().Find("/Environment/A")->GetComponent<PersonStepItem>()->stepItem, nullptr) << "found beside it";
    // Neither the collider's trigger flag nor mainCollider is set in the scene; the area supplies
    // both itself.
    EXPECT_TRUE(Find<FartDetectionArea>()->mainCollider->IsTrigger());
    EXPECT_EQ(Find<Person>()->startAnimation, "AskForHelp");
    auto& result = *Find<LevelResultController>();
    // Both delays, 0.5 and 0.75, are exact in binary, so comparing floats for equality holds.
    EXPECT_EQ(result.delayToThrowResult, 0.5f);
    EXPECT_EQ(result.delayTo3StarsResult, 0.75f);
    auto& environment = *Find<EnvironmentStepBar>();
    EXPECT_EQ(environment.steps, 3);
    EXPECT_EQ(environment.maxLevel, 12);
    // No item in the scene is marked as a goal, so B's mark comes from the step bar, as does the
    // sprite of the Icon image, which names none.
    EXPECT_TRUE(environment.stepItems[1]->IsGoal());
    EXPECT_EQ(environment.iconContainer->sprite, environment.icons[0]);

    Find<GameStateManager>()->SetState(GameState::PLAYING);
    // The level root decides who takes part: Ann and Bob sit below /Level, which gives the total
    // of 2. The payload lives on the stack until the test ends, past the raise and the delayed
    // result.
    LevelDataPayload level(0.3f, 0.6f, 0.9f, nullptr, ActiveScene().Find("/Level"));
    LevelCreator::OnLevelCreated.Raise(nullptr, &level);
    auto& goal = *Find<PeopleGoalController>();
    EXPECT_EQ(goal.Total(), 2);
    // Infecting Ann raises her onBadSmell, whose bound call runs Protect on Ann herself while
    // Infect is still under way.
    for (Person* p : ActiveScene().FindObjectsOfType<Person>()) p->Infect();
    EXPECT_TRUE(ActiveScene().Find("/Marker")->GetComponent<StepItem>()->IsActive());
    // The vent's onActive calls Infect on the same vent. This returns because a vent already
    // infected ignores the call; without that guard the two would call each other without end.
    Find<Vent>()->Infect();
    // 0.8 seconds pass the longer delay, 0.75, but not the sum of both, 1.25, so the result must
    // come after one delay and not after the two in turn.
    runtime.RunSeconds(0.8, 1.0 / 60.0);
    EXPECT_TRUE(ActiveScene().Find("/Stars")->GetComponent<StepItem>()->IsActive());
    EXPECT_EQ(Find<GameStateManager>()->GameState(), GameState::WIN);
}

// The field in the text lacks the "s" of delayTo3StarsResult. An unknown field has to end the load
// with a ContentError rather than be skipped, which would leave the delay at its default
// unnoticed.
TEST_F(PeopleContent, AMisspelledFieldStopsTheLoadNamingIt) {
    try {
        Load(R"({"objects": [{"name": "Result", "components": [
          {"type": "LevelResultController", "delayTo3StarResult": 2}]}]})");
        // Reached when Load throws nothing. An exception of another type passes the handler below
        // and fails the test as well.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("delayTo3StarResult"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("people.json"), std::string::npos) << e.what();
    }
}

}  // namespace
