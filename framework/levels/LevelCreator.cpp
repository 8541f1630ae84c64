/*
 * Runs a scene's level start in two steps. OnCreate loads and sorts the recipes and hides the
 * player; OnStart chooses a recipe, builds the level, places the player and then announces the
 * result. Each early return in OnStart skips everything after it, so without a level there is no
 * analytics report, event or READY request.
 */
#include "framework/levels/LevelCreator.h"

#include <algorithm>
#include <iostream>

#include "engine/content/ContentError.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/IPlayerSpawnPosition.h"
#include "framework/levels/LevelRecipeBase.h"
#include "framework/levels/LevelService.h"
#include "framework/levels/PlayerSpawner.h"
#include "framework/services/AnalyticsService.h"

namespace Brindle {

void LevelCreator::OnCreate() {
    useTestLevel = false;
    levelService = &ServiceContainer::GetService<LevelService>();
    levelsOrdered.clear();
    std::vector<engine::ContentError> failures;
    // Copied so that sorting leaves the service's own list in load order; a null result leaves
    // this list empty.
    if (const auto* recipes = levelService->GetLevelsRecipes<LevelRecipeBase>(&failures)) levelsOrdered = *recipes;
    for (const engine::ContentError& e : failures) std::cerr << e.what() << "; that level is left out" << std::endl;
    std::stable_sort(levelsOrdered.begin(), levelsOrdered.end(),
                     [](const LevelRecipeBase* a, const LevelRecipeBase* b) { return a->MinLevel() > b->MinLevel(); });
    if (player) player->Object().SetActive(false);
}

// The list runs from high to low, so the first match is the highest allowed. With minimum levels
// 10, 5 and 1 and current level 7, 10 is passed over and 5 is returned. Null means every recipe
// starts above the current level.
ILevelRecipe* LevelCreator::ChooseRecipe() const {
    if (useTestLevel) return testLevel;
    int current = levelService->CurrentLevel();
    for (LevelRecipeBase* recipe : levelsOrdered)
        if (recipe->MinLevel() <= current) return recipe;
    return nullptr;
}

void LevelCreator::OnStart() {
    if (!testLevel && levelsOrdered.empty()) return;
    ILevelRecipe* recipe = ChooseRecipe();
    if (!recipe) return;
    currentLevelRecipe_ = recipe;
    try {
        level_ = recipe->CreateLevel();
    } catch (const engine::ContentError& e) {
        std::cerr << e.what() << std::endl;
        return;
    }
    if (!level_) return;

    auto* spawn = dynamic_cast<IPlayerSpawnPosition*>(level_.get());
    // A level without a spawn point leaves the player hidden.
    if (spawn && spawn->PlayerSpawner() && player) {
        engine::Vec3 at = spawn->PlayerSpawner()->Position();
        // The player keeps its own height: the spawn point only says where on the floor.
        player->SetPosition({at.x, player->Position().y, at.z});
        player->Object().SetActive(true);
    }

    ServiceContainer::Instance().GetSingle<AnalyticsService>().GameStarted(levelService->CurrentLevel());
    // Raised before READY, so handlers see the level ahead of any reaction to the new state.
    if (OnLevelCreated.HasHandlers()) OnLevelCreated.Raise(this, level_.get());
    if (GameStateManager* manager = ServiceContainer::Instance().GetFromScene<GameStateManager>())
        manager->SetState(GameState::READY);
}

}  // namespace Brindle
