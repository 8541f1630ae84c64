/*
 * Gives the level flow's classes, their settable fields and their callable methods string names in
 * the engine's component registry. One function does it all, a chained call per class, and it
 * keeps no state of its own beyond what it hands to the registry. Fields take member pointers,
 * some with a range; methods take member function pointers. The strings stand apart from the C++
 * identifiers, so a member can be renamed here while its registered name stays the same.
 */
#include "game/levels/LevelFlowComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameStateManager.h"
#include "game/player/FartButton.h"
#include "game/player/Player.h"
#include "game/levels/CheckProgression.h"
#include "game/levels/FartLevelRecipe.h"
#include "game/levels/FlowButton.h"
#include "game/levels/GeneratedLevelRecipe.h"
#include "game/levels/LevelHint.h"
#include "game/levels/LevelCameraFraming.h"
#include "game/levels/LevelProgressionController.h"
#include "game/levels/OutOfGasController.h"
#include "game/levels/PauseController.h"
#include "game/levels/ProgressionBar.h"
#include "game/levels/StartScreenUI.h"

namespace Brindle::Puffgrove {

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry) {
    // Roles are paired with their text one by one, not by position, so reordering the enum leaves
    // these names pointing at the same roles. A new role needs its own pair here.
    engine::EnumNames<FlowButton::Role>::Set("FlowButton.Role", {{"Start", FlowButton::Role::Start},
                                                               {"Retry", FlowButton::Role::Retry},
                                                               {"Pause", FlowButton::Role::Pause},
                                                               {"Resume", FlowButton::Role::Resume},
                                                               {"Restart", FlowButton::Role::Restart},
                                                               {"Quit", FlowButton::Role::Quit}});
    registry.Register<FlowButton>("FlowButton").Field("role", &FlowButton::role);
    // Star fields are bounded to 0..1, the range of a share of a total. Each bound stands alone:
    // nothing here orders the three against one another. Levels count from 1, hence the lower
    // bound of minLevel.
    registry.Register<FartLevelRecipe>("FartLevelRecipe")
        .Field("levelPrefabs", &FartLevelRecipe::levelPrefabs)
        .Field("minLevel", &FartLevelRecipe::minLevel, engine::AtLeast(1))
        .Field("oneStars", &FartLevelRecipe::oneStars, engine::Between(0, 1))
        .Field("twoStars", &FartLevelRecipe::twoStars, engine::Between(0, 1))
        .Field("threeStars", &FartLevelRecipe::threeStars, engine::Between(0, 1));
    registry.Register<GeneratedLevelRecipe>("GeneratedLevelRecipe")
        .Field("minLevel", &GeneratedLevelRecipe::minLevel, engine::AtLeast(1))
        .Field("arena", &GeneratedLevelRecipe::arena)
        .Field("area", &GeneratedLevelRecipe::area)
        .Field("person", &GeneratedLevelRecipe::person)
        .Field("guard", &GeneratedLevelRecipe::guard)
        .Field("food", &GeneratedLevelRecipe::food)
        .Field("looks", &GeneratedLevelRecipe::looks);
    registry.Register<LevelHint>("LevelHint").Field("text", &LevelHint::text);
    // NextStep is registered by name because the scene, not C++ code, ties it to its moment. The
    // view's levelHint_ flag is left out, being runtime state that OnLevelCreatedHandler sets.
    registry.Register<LevelHintView>("LevelHintView")
        .Field("label", &LevelHintView::label)
        .Field("panel", &LevelHintView::panel)
        .Field("nextLabel", &LevelHintView::nextLabel)
        .Method("NextStep", &LevelHintView::NextStep);
    // A margin of 0 is allowed, a negative one is outside the declared range; lowestPlayerShare is
    // a fraction from 0 to 1.
    registry.Register<LevelCameraFraming>("LevelCameraFraming")
        .Field("player", &LevelCameraFraming::player)
        .Field("boundsObject", &LevelCameraFraming::boundsObject)
        .Field("margin", &LevelCameraFraming::margin, engine::AtLeast(0))
        .Field("lowestPlayerShare", &LevelCameraFraming::lowestPlayerShare, engine::Between(0, 1));
    // Only the manager is a field: the constructor fetches levelProgressionService itself.
    // OnCreate has no fallback for the manager, so leaving this field unset means that no attempts
    // are counted.
    registry.Register<LevelProgressionController>("LevelProgressionController")
        .Field("gameStateManager", &LevelProgressionController::gameStateManager);
    registry.Register<StartScreenUI>("StartScreenUI")
        .Field("minLevelToShow", &StartScreenUI::minLevelToShow)
        .Field("gameStateManager", &StartScreenUI::gameStateManager);
    registry.Register<ProgressionBar>("ProgressionBar")
        .Field("victory", &ProgressionBar::victory)
        .Method("SetGood", &ProgressionBar::SetGood);
    registry.Register<CheckProgression>("CheckProgression")
        .Field("progressionBar", &CheckProgression::progressionBar)
        .Field("gameStateManager", &CheckProgression::gameStateManager)
        .Method("Check", &CheckProgression::Check);
    // An unset gameStateManager is looked up in OnCreate, and without fartButton a fart costs 1,
    // but without player OnFrame does nothing. A beatSeconds of 0 ends the level on the first
    // stuck frame.
    registry.Register<OutOfGasController>("OutOfGasController")
        .Field("player", &OutOfGasController::player)
        .Field("fartButton", &OutOfGasController::fartButton)
        .Field("gameStateManager", &OutOfGasController::gameStateManager)
        .Field("beatSeconds", &OutOfGasController::beatSeconds, engine::AtLeast(0))
        .Field("onOutOfGas", &OutOfGasController::onOutOfGas);
    // The methods take no arguments, so a button can be bound to each directly. Both labels and
    // quitButton may stay unset; the controller checks them before use.
    registry.Register<PauseController>("PauseController")
        .Field("gameStateManager", &PauseController::gameStateManager)
        .Field("soundLabel", &PauseController::soundLabel)
        .Field("hapticsLabel", &PauseController::hapticsLabel)
        .Field("quitButton", &PauseController::quitButton)
        .Method("Pause", &PauseController::Pause)
        .Method("Resume", &PauseController::Resume)
        .Method("Restart", &PauseController::Restart)
        .Method("Quit", &PauseController::Quit)
        .Method("ToggleSound", &PauseController::ToggleSound)
        .Method("ToggleHaptics", &PauseController::ToggleHaptics);
}

}  // namespace Brindle::Puffgrove
