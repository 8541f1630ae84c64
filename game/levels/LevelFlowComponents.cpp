#include "game/levels/LevelFlowComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "framework/core/GameStateManager.h"
#include "game/levels/CheckProgression.h"
#include "game/levels/FartLevelRecipe.h"
#include "game/levels/LevelCameraFraming.h"
#include "game/levels/LevelProgressionController.h"
#include "game/levels/ProgressionBar.h"
#include "game/levels/StartScreenUI.h"

namespace Brindle::Puffgrove {

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry) {
    registry.Register<FartLevelRecipe>("FartLevelRecipe")
        .Field("levelPrefabs", &FartLevelRecipe::levelPrefabs)
        .Field("minLevel", &FartLevelRecipe::minLevel)
        .Field("oneStars", &FartLevelRecipe::oneStars)
        .Field("twoStars", &FartLevelRecipe::twoStars)
        .Field("threeStars", &FartLevelRecipe::threeStars);
    registry.Register<LevelCameraFraming>("LevelCameraFraming")
        .Field("player", &LevelCameraFraming::player)
        .Field("boundsObject", &LevelCameraFraming::boundsObject)
        .Field("margin", &LevelCameraFraming::margin)
        .Field("lowestPlayerShare", &LevelCameraFraming::lowestPlayerShare);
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
}

}  // namespace Brindle::Puffgrove
