/*
 * Builds levels from a recipe whose templates are put together in code. The templates live in a
 * scene of their own and are wrapped as prefabs; the recipe clones one of them into the world's
 * scene and returns a payload, which the tests inspect for pose, spawner and star shares. The last
 * test feeds the recipe templates it cannot use and expects a content error and an empty world
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Prefab.h"
#include "engine/scene/Scene.h"
#include "framework/levels/LevelSlice.h"
#include "framework/levels/PlayerSpawner.h"
#include "game/levels/FartLevelRecipe.h"
#include "game/levels/LevelDataPayload.h"
#include "tests/support/TestWorld.h"

using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

class FartLevelRecipeTest : public ::testing::Test {
protected:
    // A level template: a LevelSlice root at `at` with a spawner child at (1, 0, 2) from it.
    engine::Prefab& Template(const std::string& name, engine::Vec3 at) {
        engine::SceneObject& root = store.CreateObject(name);
        root.GetTransform().SetPosition(at);
        // The turn makes the spawn child's world position differ from its plain offset, so a start
        // position worked out without the level's rotation would be noticed.
        root.GetTransform().SetEulerAngles({0, 90, 0});
        root.AddComponent<LevelSlice>();
        engine::SceneObject& spawn = store.CreateObject("Spawn", &root.GetTransform());
        spawn.GetTransform().SetLocalPosition({1, 0, 2});
        spawn.AddComponent<PlayerSpawner>();
        prefabs.push_back(std::make_unique<engine::Prefab>(&root));
        prefabs.back()->SetAssetPath("prefabs/levels/" + name);
        return *prefabs.back();
    }
    std::unique_ptr<LevelDataPayload> Build() {
        std::unique_ptr<ILevel> level = recipe.CreateLevel();
        // Ownership moves across the cast: the interface pointer lets go and the returned one
        // takes the same object under its concrete type.
        return std::unique_ptr<LevelDataPayload>(dynamic_cast<LevelDataPayload*>(level.release()));
    }

    // Members are destroyed in reverse order: first the recipe with its raw template pointers,
    // then the prefabs that point into the store's objects, then the store, and the world last.
    testing_support::TestWorld world;
    engine::Scene store{"(templates)", true};
    // Held by pointer so that the references Template returns stay valid when the vector grows, as
    // it does when one test makes three templates.
    std::vector<std::unique_ptr<engine::Prefab>> prefabs;
    FartLevelRecipe recipe;
};

TEST_F(FartLevelRecipeTest, BuildsATopLevelCloneAtTheTemplatePoseWithTheRecipeShares) {
    recipe.levelPrefabs = {&Template("Park", {3, 0, 4})};
    recipe.oneStars = 0.3f;
    recipe.twoStars = 0.6f;
    recipe.threeStars = 0.9f;
    auto payload = Build();
    ASSERT_NE(payload, nullptr);

    engine::SceneObject* level = payload->LevelGameObject();
    EXPECT_EQ(level->Name(), "Park");
    EXPECT_EQ(level->Parent(), nullptr);
    EXPECT_EQ(level->GetScene(), &world.GetScene());
    EXPECT_FLOAT_EQ(level->GetTransform().Position().x, 3);
    EXPECT_NEAR(level->GetTransform().EulerAngles().y, 90, 1e-3);
    ASSERT_NE(payload->PlayerSpawner(), nullptr);
    EXPECT_EQ(&payload->PlayerSpawner()->Object(), level->FindChild("Spawn"));
    EXPECT_EQ(payload->Data(), payload.get());

    // The spawner turned with its level: (1, 0, 2) under a quarter turn about y is (2, 0, -1).
    engine::Vec3 spawn = payload->playerStartPosition;
    // Added to the template's position (3, 0, 4), the turned offset gives x = 3 + 2 = 5 and z = 4
    // - 1 = 3.
    EXPECT_NEAR(spawn.x, 5, 1e-4);
    EXPECT_NEAR(spawn.z, 3, 1e-4);

    recipe.oneStars = 0.5f;
    EXPECT_FLOAT_EQ(payload->oneStar, 0.3f) << "a built level keeps the shares it was built with";
    EXPECT_FLOAT_EQ(payload->twoStars, 0.6f);
    EXPECT_FLOAT_EQ(payload->threeStars, 0.9f);
}

TEST_F(FartLevelRecipeTest, EachBuildPicksAnyTemplateAfresh) {
    recipe.levelPrefabs = {&Template("Harbour", {}), &Template("Station", {}), &Template("Depot", {})};
    // A fixed seed keeps the draws repeatable. If the three templates are equally likely, the
    // chance that sixty draws miss one of them is below one in a billion.
    LevelRecipeBase::Random().seed(11);
    std::set<std::string> built;
    for (int i = 0; i < 60; ++i) built.insert(Build()->LevelGameObject()->Name());
    EXPECT_EQ(built, (std::set<std::string>{"Depot", "Harbour", "Station"}));
}

TEST_F(FartLevelRecipeTest, TheSpawnerIsTheFirstActiveOneDepthFirst) {
    engine::SceneObject& root = store.CreateObject("Park");
    root.AddComponent<LevelSlice>();
    // A switched-off start placed before the real one is skipped.
    engine::SceneObject& hidden = store.CreateObject("Hidden", &root.GetTransform());
    hidden.AddComponent<PlayerSpawner>();
    hidden.SetActive(false);
    // Start lies one level deeper than Later, but its parent comes first among the root's
    // children. A breadth-first search would reach Later first.
    engine::SceneObject& area = store.CreateObject("Area", &root.GetTransform());
    store.CreateObject("Start", &area.GetTransform()).AddComponent<PlayerSpawner>();
    store.CreateObject("Later", &root.GetTransform()).AddComponent<PlayerSpawner>();
    engine::Prefab park(&root);
    recipe.levelPrefabs = {&park};
    EXPECT_EQ(Build()->PlayerSpawner()->Object().Name(), "Start");
}

TEST_F(FartLevelRecipeTest, ABrokenRecipeNamesItsFileAndBuildsNothing) {
    recipe.SetAssetPath("resources/Levels/Level09");
    engine::SceneObject& bare = store.CreateObject("Bare");
    bare.AddComponent<LevelSlice>();
    engine::Prefab bareTemplate(&bare);
    bareTemplate.SetAssetPath("prefabs/levels/Bare");

    struct Case {
        std::vector<engine::Prefab*> templates;
        std::string message;
    };
    for (const Case& c : {Case{{}, "levelPrefabs is empty"},
                          Case{{&bareTemplate}, "level template \"prefabs/levels/Bare\" has no active PlayerSpawner"}}) {
        try {
            recipe.levelPrefabs = c.templates;
            recipe.CreateLevel();
            ADD_FAILURE() << "expected an error: " << c.message;
        } catch (const engine::ContentError& e) {
            // Both errors carry the file of the recipe, even when the fault lies in a template;
            // the template is named in the message instead.
            EXPECT_EQ(e.File(), "content/resources/Levels/Level09.json");
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // The second case fails although there is a template to pick, so this also rules out a
    // half-built clone left among the scene's roots.
    EXPECT_TRUE(world.GetScene().Roots().empty());
}

}  // namespace
