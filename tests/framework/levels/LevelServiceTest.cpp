/*
 * Runs the level service on a real store file and real recipe files in a temporary folder. The
 * progress tests write through the service and read the raw store, or the other way round, so they
 * fix the keys and the stored form along with the getters. The recipe tests write JSON for a type
 * registered by the fixture and ask the service for the typed list. They check its order, that it
 * is loaded once, and what happens to files that do not load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/scene/Runtime.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevelRecipe.h"
#include "framework/levels/LevelService.h"
#include "tests/framework/levels/StoreFixture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::LevelService;
using Brindle::ServiceContainer;

namespace {

// The least a recipe needs here: an asset that content can load, with a minimum level to compare.
// CreateLevel returns null because these tests never build a level.
class TestRecipe : public Asset, public Brindle::ILevelRecipe {
public:
    int minLevel = 0;
    int MinLevel() const override { return minLevel; }
    std::unique_ptr<Brindle::ILevel> CreateLevel() override { return nullptr; }
};

// Adds nothing but a second type, used to ask for the list under another element type.
class OtherRecipe : public TestRecipe {};

class LevelServiceTest : public testing_support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Connects the "type" and "minLevel" texts that WriteRecipe puts in its files with this
        // class.
        ComponentRegistry::Instance().Register<TestRecipe>("TestRecipe").Field("minLevel", &TestRecipe::minLevel);
    }
    void WriteRecipe(const std::string& file, int minLevel) {
        WriteContent("resources/Levels/" + file + ".json",
                     R"({"type": "TestRecipe", "minLevel": )" + std::to_string(minLevel) + "}");
    }
    static std::vector<int> MinLevels(const std::vector<TestRecipe*>& recipes) {
        std::vector<int> out;
        for (auto* r : recipes) out.push_back(r->MinLevel());
        return out;
    }
};

}  // namespace

TEST_F(LevelServiceTest, AFreshInstallIsOnLevelOneWithoutTheTutorial) {
    LevelService levels;
    EXPECT_EQ(levels.CurrentLevel(), 1);
    EXPECT_FALSE(levels.DidTutorial());
    EXPECT_FALSE(Store().HasKey(LevelService::Key)) << "reading a default stores nothing";
}

TEST_F(LevelServiceTest, LevelsAreStoredUncheckedAndSurviveARestart) {
    LevelService levels;
    for (int level : {5, 0, -3, 41}) {
        levels.SetCurrentLevel(level);
        // Closing and reopening the store makes the next read come from the file instead of from
        // memory.
        Reopen();
        EXPECT_EQ(levels.CurrentLevel(), level);
        // The fallback 999 differs from the four levels, so a missing key cannot pass as a stored
        // one. Zero and -3 come back unchanged, as the service does not limit the range.
        EXPECT_EQ(Store().GetInt("LEVEL", 999), level);
    }
}

TEST_F(LevelServiceTest, TheTutorialFlagIsAnyNonZeroValue) {
    struct Case {
        int stored;
        bool done;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {-1, true}};
    LevelService levels;
    for (const Case& c : cases) {
        // The flag is stored under exactly this key. With any other spelling the test would write
        // where the service does not read.
        Store().SetInt("TUTURIAL", c.stored);
        EXPECT_EQ(levels.DidTutorial(), c.done) << "stored " << c.stored;
    }
    levels.SetDidTutorial(true);
    EXPECT_EQ(Store().GetInt("TUTURIAL"), 1);
    levels.SetDidTutorial(false);
    // The fallback 7 tells a stored 0 from a missing key: clearing the flag writes a value and
    // does not remove the entry.
    EXPECT_EQ(Store().GetInt("TUTURIAL", 7), 0);
}

TEST_F(LevelServiceTest, SeparateInstancesSeeEachOthersWritesAtOnce) {
    auto a = ServiceContainer::Instance().GetInstance<LevelService>();
    auto b = ServiceContainer::Instance().GetInstance<LevelService>();
    LevelService& shared = ServiceContainer::GetService<LevelService>();
    // A write through one instance is read through the others without reopening, so none of them
    // may keep its own copy of the level.
    a->SetCurrentLevel(7);
    EXPECT_EQ(b->CurrentLevel(), 7);
    EXPECT_EQ(shared.CurrentLevel(), 7);
    shared.SetCurrentLevel(8);
    EXPECT_EQ(a->CurrentLevel(), 8);
    EXPECT_EQ(&shared, &ServiceContainer::Instance().GetSingle<LevelService>());
}

TEST_F(LevelServiceTest, RecipesLoadOnceInFileNameOrderAndAreHandedOutAfterAReload) {
    // The files are written as 03, 01, 02, which would give 6, 1, 3 in order of creation. Sorted
    // by file name they give 1, 3, 6.
    WriteRecipe("Level03", 6);
    WriteRecipe("Level01", 1);
    WriteRecipe("Level02", 3);
    // Lies in the same folder to show that a file which is not JSON is passed over without an
    // error.
    WriteContent("resources/Levels/notes.txt", "not a recipe");
    testing_support::TestWorld world;
    // The scene needs no objects; it only has to exist so that it can be reloaded.
    world.runtime.SetSceneSource([](const std::string&, Scene&) {});
    world.runtime.LoadScene("Game");

    LevelService& levels = ServiceContainer::GetService<LevelService>();
    const std::vector<TestRecipe*>* first = levels.GetLevelsRecipes<TestRecipe>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MinLevels(*first), (std::vector<int>{1, 3, 6}));

    WriteRecipe("Level04", 9);
    world.runtime.RequestReload();
    world.Frame();
    const std::vector<TestRecipe*>* again = ServiceContainer::GetService<LevelService>().GetLevelsRecipes<TestRecipe>();
    // The addresses are compared, not just the contents: a list fetched before a reload can still
    // be used after it.
    EXPECT_EQ(again, first) << "the very same list";
    EXPECT_EQ(again->size(), 3u) << "not loaded again";
    // Even a derived recipe type gets null here, so callers must check the result before using it.
    EXPECT_EQ(levels.GetLevelsRecipes<OtherRecipe>(), nullptr) << "the first call fixed the element type";
}

TEST_F(LevelServiceTest, AnEmptyFolderGivesAnEmptyListForGood) {
    LevelService levels;
    const std::vector<TestRecipe*>* none = levels.GetLevelsRecipes<TestRecipe>();
    // An empty folder gives a real, empty list; null is the answer for a wrong element type.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    // The file comes too late: the empty result is remembered just like a filled one.
    WriteRecipe("Level01", 1);
    EXPECT_TRUE(levels.GetLevelsRecipes<TestRecipe>()->empty());
}

TEST_F(LevelServiceTest, ABrokenRecipeIsLeftOutNamedAndTheOthersStillPlay) {
    WriteRecipe("Level01", 1);
    WriteContent("resources/Levels/Level02.json", R"({"type": "TestRecipe", "minLevel": "three"})");
    WriteRecipe("Level03", 6);
    LevelService levels;
    std::vector<ContentError> failures;
    // The list of failures is an optional argument. With it the caller learns which files were
    // left out, while the good recipes are still returned.
    const std::vector<TestRecipe*>* recipes = levels.GetLevelsRecipes<TestRecipe>(&failures);
    ASSERT_NE(recipes, nullptr);
    EXPECT_EQ(MinLevels(*recipes), (std::vector<int>{1, 6}));
    // Stops the test here if the count is wrong, since the next check reads the first element.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(std::string(failures[0].what()).find("resources/Levels/Level02.json:1:"), std::string::npos)
        << failures[0].what();
}
