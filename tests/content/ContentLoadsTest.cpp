// Every content file through the loaders the game itself uses, with every type registered: a
// broken file fails here with its file, line and column.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Layers.h"
#include "engine/content/Prefab.h"
#include "engine/render/Material.h"
#include "framework/levels/LevelSlice.h"
#include "framework/levels/PlayerSpawner.h"
#include "game/levels/ContentCheck.h"
#include "game/levels/FartLevelRecipe.h"
#include "tests/content/GameContentFixture.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

// The active PlayerSpawner of a template, depth first through active objects, as the recipe
// looks for it.
const Brindle::PlayerSpawner* ActiveSpawner(const engine::SceneObject& o) {
    // A switched-off object hides all that is below it, so the walk stops here. ActiveSelf is
    // enough, because the walk has already passed the parents.
    if (!o.ActiveSelf()) return nullptr;
    if (auto* s = o.GetComponent<Brindle::PlayerSpawner>()) return s;
    for (const engine::Transform* child : o.GetTransform().Children())
        if (auto* s = ActiveSpawner(child->Object())) return s;
    return nullptr;
}

class ContentFiles : public GameContent {};

// Through the same table of folders and loaders as `puffgrove --check`.
TEST_F(ContentFiles, EveryPrefabMaterialSceneAndStoredAssetLoads) {
    for (const Brindle::Puffgrove::ContentFolder& f : Brindle::Puffgrove::ContentFolders()) {
        std::vector<std::string> paths = engine::ContentPaths::AssetsUnder(f.name);
        // An empty folder would let the loop below pass without loading anything.
        EXPECT_FALSE(paths.empty()) << "no content under " << f.name;
        for (const std::string& p : paths) {
            try {
                f.load(p);
            } catch (const engine::ContentError& e) {
                // Recorded without stopping, so one run names each broken file and not just the
                // first.
                ADD_FAILURE() << e.what();
            }
        }
    }
}

TEST_F(ContentFiles, EverySceneLoadsAndRunsItsFirstSeconds) {
    for (const std::string& path : engine::ContentPaths::AssetsUnder("scenes")) {
        // LoadScene is given the last part of the path: "scenes/Game" becomes "Game".
        std::string name = fs::path(path).filename().string();
        SCOPED_TRACE(name);
        try {
            Runtime().LoadScene(name);
            Seconds(2);
        } catch (const engine::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(ContentFiles, TheGameLayersHaveTheirNames) {
    struct Layer {
        const char* name;
        int number;
    };
    // Pins names to numbers, so renumbering one of these layers fails here.
    for (Layer l : {Layer{"Player", 8}, Layer{"People", 9}, Layer{"Obstacle", 10}, Layer{"Food", 11}, Layer{"Area", 12},
                    Layer{"Guard", 13}})
        EXPECT_EQ(engine::Layers::NameToLayer(l.name), l.number) << l.name;
}

TEST_F(ContentFiles, TheRecipesStartAtLevelOneAndEachTemplateHasALevelRootAndASpawnPoint) {
    std::vector<Brindle::Puffgrove::FartLevelRecipe*> recipes;
    try {
        recipes = engine::Resources::LoadAll<Brindle::Puffgrove::FartLevelRecipe>("Levels");
    } catch (const engine::ContentError& e) {
        // Ends the test, as there would be no recipes left to check.
        FAIL() << e.what();
    }
    ASSERT_FALSE(recipes.empty());
    std::set<int> minLevels;
    for (auto* recipe : recipes) {
        SCOPED_TRACE(recipe->AssetPath());
        // insert reports false for a number already in the set, which is how a second recipe
        // starting at the same level shows up.
        EXPECT_TRUE(minLevels.insert(recipe->MinLevel()).second) << "two recipes for level " << recipe->MinLevel();
        // The star thresholds are shares from 0 to 1 in rising order: 0.3, 0.6, 0.9 passes and
        // 0.6, 0.3, 0.9 does not. Equal neighbours are allowed.
        EXPECT_LE(0.0f, recipe->oneStars);
        EXPECT_LE(recipe->oneStars, recipe->twoStars);
        EXPECT_LE(recipe->twoStars, recipe->threeStars);
        EXPECT_LE(recipe->threeStars, 1.0f);
        ASSERT_FALSE(recipe->levelPrefabs.empty());
        for (const engine::Prefab* prefab : recipe->levelPrefabs) {
            // An assertion and not an expectation, because the next lines dereference the prefab.
            ASSERT_NE(prefab, nullptr);
            // The level root must sit on the template's top object, whereas the spawner may be
            // anywhere below it among active objects.
            EXPECT_NE(prefab->Root().GetComponent<Brindle::LevelSlice>(), nullptr) << prefab->Root().Name();
            EXPECT_NE(ActiveSpawner(prefab->Root()), nullptr) << prefab->Root().Name();
        }
    }
    // A set is sorted, so its first element is the lowest starting level. The earlier check that
    // recipes were found keeps begin() valid.
    EXPECT_EQ(*minLevels.begin(), 1) << "the first level needs a recipe";
}

}  // namespace
