/*
 * Tells the component registry which people components exist, under what names, and which of their
 * fields and methods can be reached by name. Each Register call ties a type to a string, and the
 * calls chained to it add members through member pointers, some with a permitted range. The
 * strings are data apart from the C++ names: renaming a member in code leaves its string as it
 * was, while changing a string breaks scene data that uses the old one.
 */
#include "game/people/PeopleComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/GameStateManager.h"
#include "game/people/Door.h"
#include "game/people/EnvironmentStepBar.h"
#include "game/people/Fan.h"
#include "game/people/FartAreaView.h"
#include "game/people/FartAreasController.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/FartParticle.h"
#include "game/people/LevelResultController.h"
#include "game/people/PeopleController.h"
#include "game/people/PeopleGoalController.h"
#include "game/people/Person.h"
#include "game/people/PersonStepItem.h"
#include "game/people/ResultNumbersView.h"
#include "game/people/StepBar.h"
#include "game/people/StepItem.h"
#include "game/people/Vent.h"
#include "game/people/Watcher.h"
#include "game/people/WatcherAlert.h"
#include "game/people/WayPointMover.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

// A new component needs its header included above and a chain here; a new field meant to be set in
// the scene needs its own Field call, or the scene has no name for it.
void RegisterPeopleComponents(engine::ComponentRegistry& registry) {
    // Speed and ranges are bounded only from below, while both angles are kept within 0 to 360.
    registry.Register<Watcher>("Watcher")
        .Field("runSpeed", &Watcher::runSpeed, engine::AtLeast(0))
        .Field("range", &Watcher::range, engine::AtLeast(0))
        .Field("rangeTarget", &Watcher::rangeTarget, engine::AtLeast(0))
        .Field("angle", &Watcher::angle, engine::Between(0, 360))
        .Field("angleTarget", &Watcher::angleTarget, engine::Between(0, 360))
        .Field("layerMask", &Watcher::layerMask)
        .Field("dinamicArcMesh", &Watcher::dinamicArcMesh)
        .Field("arcFollowTransform", &Watcher::arcFollowTransform)
        .Field("onFound", &Watcher::onFound)
        .Field("onCapture", &Watcher::onCapture);
    registry.Register<WatcherAlert>("WatcherAlert")
        .Field("watcher", &WatcherAlert::watcher)
        .Field("cone", &WatcherAlert::cone)
        .Field("alertMaterial", &WatcherAlert::alertMaterial)
        .Field("mark", &WatcherAlert::mark)
        .Field("onSpotted", &WatcherAlert::onSpotted);
    // The minimum of 1 matters to LookOf: with 0, a player holding no gas would make an area look
    // Ready.
    registry.Register<FartAreaView>("FartAreaView")
        .Field("player", &FartAreaView::player)
        .Field("minGasCharge", &FartAreaView::minGasCharge, engine::AtLeast(1))
        .Field("insideMaterial", &FartAreaView::insideMaterial)
        .Field("readyMaterial", &FartAreaView::readyMaterial)
        .Field("doneMaterial", &FartAreaView::doneMaterial)
        .Field("remainingText", &FartAreaView::remainingText)
        .Field("remainingFormat", &FartAreaView::remainingFormat)
        .Field("allDoneText", &FartAreaView::allDoneText);
    registry.Register<ResultNumbersView>("ResultNumbersView")
        .Field("goal", &ResultNumbersView::goal)
        .Field("levelResult", &ResultNumbersView::levelResult)
        .Field("text", &ResultNumbersView::text)
        .Field("format", &ResultNumbersView::format);
    // Move and Stop are listed so that events bound in the scene can call them by name.
    registry.Register<WayPointMover>("WayPointMover")
        .Field("wayPoints", &WayPointMover::wayPoints)
        .Field("speed", &WayPointMover::speed, engine::AtLeast(0))
        .Field("delayBetweenPoints", &WayPointMover::delayBetweenPoints, engine::AtLeast(0))
        .Method("Move", &WayPointMover::Move)
        .Method("Stop", &WayPointMover::Stop);
    // No method is listed: Open is private and runs only when the door's own area counts an
    // infection. A minToOpen of 0 is permitted and means the first infection opens it.
    registry.Register<Door>("Door")
        .Field("minToOpen", &Door::minToOpen, engine::AtLeast(0))
        .Field("textMesh", &Door::textMesh)
        .Field("fartArea", &Door::fartArea)
        .Field("onOpen", &Door::onOpen)
        .Field("onDontOpen", &Door::onDontOpen);
    // windForce has no lower limit, because a negative value is a valid downward push.
    registry.Register<Fan>("Fan")
        .Field("windForce", &Fan::windForce)
        .Field("windSystem", &Fan::windSystem);

    // With Infect and Protect listed, a scene event can trigger either without a particle hit.
    registry.Register<Person>("Person")
        .Field("startAnimation", &Person::startAnimation)
        .Field("onBadSmell", &Person::onBadSmell)
        .Method("Infect", &Person::Infect)
        .Method("Protect", &Person::Protect);
    // The particle system is required because its hits are the component's only input.
    registry.Register<FartParticle>("FartParticle").Requires<engine::ParticleSystem>();
    registry.Register<Vent>("Vent").Field("onActive", &Vent::onActive).Method("Infect", &Vent::Infect);
    // mainCollider is left out on purpose: OnCreate overwrites it with the collider on the area's
    // own object, so a value from the scene would be lost.
    registry.Register<FartDetectionArea>("FartDetectionArea");
    // The public count `areas` is not a field here, as each created level sets it.
    registry.Register<FartAreasController>("FartAreasController");
    registry.Register<PeopleController>("PeopleController");
    // Both delays may be 0 but not negative. fartLevelPayload and resultDelay are run-time state
    // filled by the event handlers, so they have no entry.
    registry.Register<LevelResultController>("LevelResultController")
        .Field("gameStateManager", &LevelResultController::gameStateManager)
        .Field("peopleController", &LevelResultController::peopleController)
        .Field("delayToThrowResult", &LevelResultController::delayToThrowResult, engine::AtLeast(0))
        .Field("delayTo3StarsResult", &LevelResultController::delayTo3StarsResult, engine::AtLeast(0))
        .Field("oneStar", &LevelResultController::oneStar)
        .Field("twoStars", &LevelResultController::twoStars)
        .Field("threeStars", &LevelResultController::threeStars);
    registry.Register<StepItem>("StepItem").Field("onActive", &StepItem::onActive).Method("Active", &StepItem::Active);
    // Depends on a StepItem as well, although it lists an Active method of its own.
    registry.Register<PersonStepItem>("PersonStepItem")
        .Field("onGoalAchieved", &PersonStepItem::onGoalAchieved)
        .Field("onActiveGoal", &PersonStepItem::onActiveGoal)
        .Field("onDesactiveGoal", &PersonStepItem::onDesactiveGoal)
        .Method("Active", &PersonStepItem::Active)
        .Method("SetIsGoal", &PersonStepItem::SetIsGoal)
        .Requires<StepItem>();
    // The cast selects the Setup that takes an int; the address of an overloaded member does not
    // tell a template which overload is meant.
    registry.Register<StepBar>("StepBar")
        .Field("stepPrefab", &StepBar::stepPrefab)
        .Field("parent", &StepBar::parent)
        .Method("Setup", static_cast<void (StepBar::*)(int)>(&StepBar::Setup))
        .Method("Active", &StepBar::Active);
    // LevelResultController adds its listener to this same onPersonInfected in code, so bindings
    // from the scene share the event with it.
    registry.Register<PeopleGoalController>("PeopleGoalController")
        .Field("stepBar", &PeopleGoalController::stepBar)
        .Field("personStepItem", &PeopleGoalController::personStepItem)
        .Field("layoutGroup", &PeopleGoalController::layoutGroup)
        .Field("onPersonInfected", &PeopleGoalController::onPersonInfected);
    // The order of both lists matters: stepItems is indexed by level modulo steps, icons by level
    // divided by steps. steps has no range here because OnStart itself stops at values below 1.
    // levelService is made by the constructor and so is not listed.
    registry.Register<EnvironmentStepBar>("EnvironmentStepBar")
        .Field("steps", &EnvironmentStepBar::steps)
        .Field("maxLevel", &EnvironmentStepBar::maxLevel)
        .Field("stepItems", &EnvironmentStepBar::stepItems)
        .Field("iconImageContainer", &EnvironmentStepBar::iconImageContainer)
        .Field("iconContainer", &EnvironmentStepBar::iconContainer)
        .Field("icons", &EnvironmentStepBar::icons)
        .Method("Active", &EnvironmentStepBar::Active);
}

}  // namespace Brindle::Puffgrove
