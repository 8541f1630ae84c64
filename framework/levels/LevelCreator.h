#pragma once
// Builds the level of the stored level number when its scene starts: picks the recipe with the
// highest MinLevel not above LevelService::CurrentLevel(), builds it, puts the player on the
// level's spawn point (keeping the player's height), reports the start to analytics, raises
// OnLevelCreated and requests READY. One per scene; the built level lives with the scene.
//
// Runs before behaviours of default order (kExecutionOrder), so that behaviours that act on the
// built level or the placed player in their own start step (the player controller hiding the
// player, for one) come after it.
//
// A recipe set that cannot be read, or a recipe that cannot build, is reported on std::cerr with
// the file it comes from; the level is then not built, and the state stays LOADING.

#include <memory>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace engine { class Transform; }

namespace Brindle {

class ILevel;
class ILevelRecipe;
class LevelRecipeBase;
class LevelService;

class LevelCreator : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -100;

    // Raised once per scene load from the creator's start step, with (the creator, the level
    // just built), before READY is requested. The level stays valid while the creator lives.
    static inline engine::Event<LevelCreator*, ILevel*> OnLevelCreated;

    // The player's root; hidden on creation until placed. May be absent.
    engine::Transform* player = nullptr;
    // Build `testLevel` instead of choosing; cleared on creation, so a running game always chooses.
    bool useTestLevel = false;
    LevelRecipeBase* testLevel = nullptr;
    LevelService* levelService = nullptr;
    // Every recipe, highest MinLevel first; equal ones in load order.
    std::vector<LevelRecipeBase*> levelsOrdered;

    // The recipe of the level last built, or null.
    ILevelRecipe* CurrentLevelRecipe() const { return currentLevelRecipe_; }
    // The level last built, or null.
    ILevel* Level() const { return level_.get(); }

    void OnCreate() override;
    void OnStart() override;

private:
    ILevelRecipe* ChooseRecipe() const;

    ILevelRecipe* currentLevelRecipe_ = nullptr;
    std::unique_ptr<ILevel> level_;
};

}  // namespace Brindle
