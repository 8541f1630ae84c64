/*
 * Builds levels from a recipe held in memory, with slice templates made in code instead of content
 * files, and checks the finished chain and the errors. The templates live in a scene of their own,
 * and Slice wraps each in a prefab that the fixture owns. CreateLevel clones them under a new root
 * in the test world. Because templates and clones are kept apart, the last test can demand that
 * the world is still empty after every failed build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Prefab.h"
#include "engine/scene/Scene.h"
#include "framework/levels/LevelRecipe.h"
#include "framework/levels/LevelRecipePayload.h"
#include "framework/levels/LevelSlice.h"
#include "framework/levels/LevelsComponents.h"
#include "framework/levels/PlayerSpawner.h"
#include "tests/support/TestWorld.h"

using namespace Brindle;

namespace {

class LevelRecipeTest : public ::testing::Test {
protected:
    // Clones remap the slices' edges through the registered reference fields.
    LevelRecipeTest() { RegisterLevelsComponents(engine::ComponentRegistry::Instance()); }

    // A slice template whose edge lies `length` ahead of its origin; the start also has a spawner.
    engine::Prefab* Slice(const std::string& name, float length, bool spawner = false, engine::Vec3 at = {}) {
        engine::SceneObject& root = store.CreateObject(name);
        root.GetTransform().SetPosition(at);
        engine::SceneObject& edge = store.CreateObject("Edge", &root.GetTransform());
        // The offset is local to the root, so a template that stands elsewhere still has the same
        // length.
        edge.GetTransform().SetLocalPosition({0, 0, length});
        root.AddComponent<LevelSlice>().edge = &edge.GetTransform();
        if (spawner) root.AddComponent<PlayerSpawner>();
        prefabs.push_back(std::make_unique<engine::Prefab>(&root));
        prefabs.back()->SetAssetPath("prefabs/slices/" + name);
        // The vector owns the prefab through a unique_ptr, so this pointer stays valid when later
        // calls make the vector grow.
        return prefabs.back().get();
    }
    std::vector<std::string> Children(const engine::SceneObject& root) {
        std::vector<std::string> out;
        for (engine::Transform* t : root.GetTransform().Children()) out.push_back(t->Object().Name());
        return out;
    }

    testing_support::TestWorld world;
    engine::Scene store{"(templates)", true};
    // Members are destroyed from the bottom up, so the prefabs go before the scene that holds the
    // objects they point to.
    std::vector<std::unique_ptr<engine::Prefab>> prefabs;
    LevelRecipe recipe;
};

TEST_F(LevelRecipeTest, ChainsTheStartTheRequiredInOrderTheRandomOnesAndTheEnd) {
    recipe.startGround = Slice("Start", 10, true, {1, 0, 0});
    recipe.requireds = {Slice("Bridge", 4), Slice("Square", 6)};
    recipe.random = 3;
    recipe.randomSlices = {Slice("Street", 2)};
    recipe.endGround = Slice("Goal", 3);
    // Two required and three random slices make 5; the start and the end are not counted.
    EXPECT_EQ(recipe.Slices(), 5);

    std::unique_ptr<ILevel> level = recipe.CreateLevel();
    engine::SceneObject& root = *level->LevelGameObject();
    EXPECT_EQ(root.Name(), "Level");
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(root.GetTransform().Position().z, 0);
    EXPECT_EQ(Children(root),
              (std::vector<std::string>{"Start", "Bridge", "Square", "Street", "Street", "Street", "Goal"}));

    // Each slice begins where the one before ends; the start keeps its template's place.
    const float kStartsZ[] = {0, 10, 14, 20, 22, 24, 26};
    // Each start is the sum of the lengths before it: 10, then 10 + 4 = 14, 14 + 6 = 20, and 2
    // more for each Street up to 26. The Goal's own length of 3 moves nothing, as no slice follows
    // it.
    for (int i = 0; i < root.GetTransform().ChildCount(); ++i)
        EXPECT_FLOAT_EQ(root.GetTransform().GetChild(i)->Position().z, kStartsZ[i]) << "slice " << i;
    EXPECT_FLOAT_EQ(root.GetTransform().GetChild(0)->Position().x, 1);

    auto* payload = dynamic_cast<LevelRecipePayload*>(level.get());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->Data(), payload);
    ASSERT_NE(payload->PlayerSpawner(), nullptr);
    // The spawner must be the one on the cloned start slice, not the one on the template.
    EXPECT_EQ(&payload->PlayerSpawner()->Object(), &root.GetTransform().GetChild(0)->Object());
}

TEST_F(LevelRecipeTest, RandomSlicesAreDrawnFromTheWholePool) {
    recipe.startGround = Slice("Start", 1, true);
    recipe.endGround = Slice("Goal", 1);
    recipe.random = 40;
    recipe.randomSlices = {Slice("Street", 1), Slice("Park", 1)};
    // A fixed seed makes the draws the same on each run. With 40 draws from two slices, one of
    // them staying away would point to a pool that is not fully used.
    LevelRecipeBase::Random().seed(5);
    // The temporary level lives until the end of this statement, and by then Children has copied
    // the names.
    std::vector<std::string> names = Children(*recipe.CreateLevel()->LevelGameObject());
    EXPECT_EQ(names.size(), 42u);
    EXPECT_NE(std::count(names.begin(), names.end(), "Street"), 0);
    EXPECT_NE(std::count(names.begin(), names.end(), "Park"), 0);
}

TEST_F(LevelRecipeTest, ABrokenRecipeNamesItsFileAndBuildsNothing) {
    recipe.SetAssetPath("resources/Levels/Runner");
    struct Case {
        std::function<void(LevelRecipe&)> breakIt;
        std::string message;
    };
    engine::Prefab* start = Slice("Start", 1, true);
    engine::Prefab* noSpawner = Slice("Plain", 1);
    engine::SceneObject& bare = store.CreateObject("Bare");
    // Bare has neither a slice nor a spawner, while Plain lacks just the spawner, so each triggers
    // a different message.
    engine::Prefab bareSlice(&bare);
    bareSlice.SetAssetPath("prefabs/slices/Bare");
    const Case kCases[] = {
        {[&](LevelRecipe& r) { r.startGround = nullptr; }, "startGround has no template"},
        {[&](LevelRecipe& r) { r.startGround = noSpawner; }, "startGround \"prefabs/slices/Plain\" has no PlayerSpawner on its root"},
        {[&](LevelRecipe& r) { r.random = 2; }, "random is 2 but randomSlices is empty"},
        {[&](LevelRecipe& r) { r.requireds = {&bareSlice}; }, "requireds \"prefabs/slices/Bare\" has no LevelSlice on its root"},
    };
    for (const Case& c : kCases) {
        // Each case starts from a fresh, complete recipe and then breaks one thing, so the message
        // can only come from that fault. The same template serves as start and end.
        LevelRecipe broken;
        broken.SetAssetPath(recipe.AssetPath());
        broken.startGround = start;
        broken.endGround = start;
        c.breakIt(broken);
        try {
            broken.CreateLevel();
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "expected: " << c.message;
        } catch (const engine::ContentError& e) {
            // The error turns the asset path into a file name: "content/" goes in front and
            // ".json" behind.
            EXPECT_EQ(e.File(), "content/resources/Levels/Runner.json");
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // In the last case the start slice is valid and the fault lies further along the chain, yet no
    // root is left behind there either.
    EXPECT_TRUE(world.GetScene().Roots().empty());
}

}  // namespace
