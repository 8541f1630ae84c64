#pragma once
// The player's level progress, kept in the key-value store. Nothing is cached: every read goes to
// engine::KeyValueStore::Instance() and every write is stored at once, so any number of
// LevelService objects (GetInstance hands out private ones) always agree.
//
// Stored keys: Key ("LEVEL", the current level, 1 when absent; the first level is 1) and
// TutorialKey ("TUTURIAL", not 0 means done, absent is not done). Values are not range-checked.
//
// Declared SINGLE: fetched with GetService, GetSingle or GetInstance.

#include <any>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"
#include "framework/levels/ILevelRecipe.h"

namespace Brindle {

class LevelService : public IService {
public:
    static constexpr const char* kServiceName = "Brindle.LevelService";
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    static constexpr const char* Key = "LEVEL";
    static constexpr const char* TutorialKey = "TUTURIAL";
    // The resource folder the recipes are loaded from (content/resources/Levels).
    static constexpr const char* kLevelsFolder = "Levels";

    int CurrentLevel() const;
    void SetCurrentLevel(int level);
    bool DidTutorial() const;
    void SetDidTutorial(bool done);

    // Every asset of type T in the resource folder "Levels", in the order the engine returns them
    // (file-name order), loaded on the first call and kept by this object: later calls hand out
    // the very same list without loading again, an empty one included. The first call fixes the
    // content; a call with another T returns null. A recipe file that does not load (its own
    // fault or its level template's) is left out so that the other levels still play; the call
    // that loads adds each such file's error to `failures` when given.
    template <class T>
    const std::vector<T*>* GetLevelsRecipes(std::vector<engine::ContentError>* failures = nullptr);

private:
    std::any levels_;  // std::vector<T*> of the first call's T; empty until then
};

template <class T>
const std::vector<T*>* LevelService::GetLevelsRecipes(std::vector<engine::ContentError>* failures) {
    static_assert(std::is_base_of_v<engine::Asset, T> && std::is_base_of_v<ILevelRecipe, T>,
                  "level recipes are stored assets implementing ILevelRecipe");
    std::vector<engine::ContentError> ignored;
    if (!levels_.has_value()) levels_ = engine::Resources::LoadAll<T>(kLevelsFolder, failures ? failures : &ignored);
    return std::any_cast<std::vector<T*>>(&levels_);
}

}  // namespace Brindle
