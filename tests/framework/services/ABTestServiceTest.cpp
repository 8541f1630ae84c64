// Test membership from the SDK's assignment remembered in the store, remote settings as numbers,
// and per-variant tuning values from recipe assets.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/ABTestConfig.h"
#include "framework/services/ABTestRecipe.h"
#include "framework/services/ABTestService.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

// Points the content root into the test's own folder, so the recipes a test writes are the ones
// the loader finds.
class ABTestServiceTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        engine::ContentPaths::SetRoot((folder / "content").string());
    }
    ABTestService& Service() { return ServiceContainer::Instance().GetSingle<ABTestService>(); }
    void WriteContent(const std::string& relative, const std::string& text) {
        std::filesystem::path path = folder / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(path) << text;
    }
    // A restart of the game: the store's file is closed and opened again.
    void Restart() { engine::KeyValueStore::Open(Store().Path()); }
};

// One question to BelongsTo and the answer expected for it.
struct Pair {
    const char* id;
    const char* variant;
    bool belongs;
};

}  // namespace

TEST_F(ABTestServiceTest, OfflineWithNothingStoredOnlyTheEmptyPairBelongs) {
    constexpr Pair kPairs[] = {{"", "", true}, {"T1", "", false}, {"", "B", false}, {"T1", "B", false}};
    for (const Pair& p : kPairs) EXPECT_EQ(Service().BelongsTo(p.id, p.variant), p.belongs) << p.id << "/" << p.variant;
    EXPECT_FALSE(Store().HasKey("_TEST_ID")) << "nothing is stored while the remote settings are not ready";
}

TEST_F(ABTestServiceTest, TheSdksAssignmentIsStoredAndComparedExactly) {
    WriteSdkSettings(R"({"abTestId": "T1", "abTestVariant": "B"})");
    // The rows that fail differ from the assignment in one respect or more: letter case, a blank
    // half, a trailing space or another id. The blank pair, accepted when nothing is assigned, no
    // longer belongs here.
    constexpr Pair kPairs[] = {{"T1", "B", true},  {"t1", "B", false}, {"T1", "b", false},
                               {"T1", "", false},  {"", "B", false},   {"", "", false},
                               {"T1 ", "B", false}, {"T2", "B", false}};
    for (const Pair& p : kPairs) EXPECT_EQ(Service().BelongsTo(p.id, p.variant), p.belongs) << p.id << "/" << p.variant;
    // Asking for membership also wrote the assignment to these two keys, which a later launch
    // without a connection answers from.
    EXPECT_EQ(Store().GetString("_TEST_ID"), "T1");
    EXPECT_EQ(Store().GetString("_TEST_VARIANT"), "B");
    EXPECT_EQ(Service().ABTestID(), "T1");
    EXPECT_EQ(Service().ABVariant(), "B");
}

TEST_F(ABTestServiceTest, ALaunchWithoutAConnectionAnswersFromTheLastStoredAssignment) {
    // What an earlier, connected launch stored.
    Store().SetString("_TEST_ID", "T1");
    Store().SetString("_TEST_VARIANT", "B");
    // Closing and reopening the file shows that the answer comes from what was saved, not from
    // values still held in memory.
    Restart();
    // The settings name a different test and variant but are marked as not ready, so taking them
    // too early would change both answers and overwrite the stored keys.
    WriteSdkSettings(R"({"remoteConfigsReady": false, "abTestId": "T9", "abTestVariant": "Z"})");
    EXPECT_TRUE(Service().BelongsTo("T1", "B"));
    EXPECT_FALSE(Service().BelongsTo("T9", "Z")) << "an assignment the SDK has not confirmed is not taken";
    EXPECT_EQ(Store().GetString("_TEST_ID"), "T1");
    EXPECT_EQ(Store().GetString("_TEST_VARIANT"), "B");
}

TEST_F(ABTestServiceTest, RemoteSettingsReadAsNumbersOrZeroAndFalse) {
    // The settings arrive as strings. To count as a number the whole string must be a finite
    // decimal that fits a float; spaces around it are accepted.
    WriteSdkSettings(R"({"remoteConfigs": {
        "half": "1.5", "negative": "-2.25", "plus": "+3", "exponent": "1e3", "fraction": ".5",
        "spaced": " 4 ", "word": "fast", "empty": "", "comma": "1,5", "trailing": "1.5x",
        "infinity": "inf", "notANumber": "nan", "hex": "0x10", "tooBig": "1e40", "sign": "-"}})");
    struct Case {
        const char* key;
        bool ok;
        float value;
    };
    // "1.5x" is refused rather than read as 1.5, and "1e40" is beyond the largest float, about
    // 3.4e38. The key "missing" is not in the settings at all and gives the same result as bad
    // text.
    constexpr Case kCases[] = {{"half", true, 1.5f},       {"negative", true, -2.25f}, {"plus", true, 3},
                               {"exponent", true, 1000},   {"fraction", true, 0.5f},   {"spaced", true, 4},
                               {"word", false, 0},         {"empty", false, 0},        {"comma", false, 0},
                               {"trailing", false, 0},     {"infinity", false, 0},     {"notANumber", false, 0},
                               {"hex", false, 0},          {"tooBig", false, 0},       {"sign", false, 0},
                               {"missing", false, 0}};
    for (const Case& c : kCases) {
        // Starts at a value that no row expects, so a result left untouched is told apart from one
        // set to 0.
        float value = 7;
        EXPECT_EQ(Service().TryGetFloatConfig(c.key, value), c.ok) << c.key;
        EXPECT_EQ(value, c.value) << c.key << ": a failure overwrites the caller's value with 0";
    }
}

TEST_F(ABTestServiceTest, TheVariantsRecipeGivesItsValuesFirstMatchFirst) {
    WriteSdkSettings(R"({"abTestId": "Speed", "abTestVariant": "B"})");
    WriteContent("resources/ABTests/SpeedA.json", R"({"type": "ABTestRecipe", "id": "Speed", "variant": "A",
        "values": [{"name": "runSpeed", "value": 4}]})");
    // runSpeed is listed twice, with 6.5 before 9, and RunSpeed differs from it in case alone. The
    // entry gas has a name but no value.
    WriteContent("resources/ABTests/SpeedB.json", R"({"type": "ABTestRecipe", "id": "Speed", "variant": "B",
        "values": [{"name": "runSpeed", "value": 6.5}, {"name": "RunSpeed", "value": 1},
                   {"name": "runSpeed", "value": 9}, {"name": "gas"}]})");
    // The config points at its recipe by path without the file extension.
    WriteContent("resources/ABTests/Config.json", R"({"type": "ABTestConfig", "test": "resources/ABTests/SpeedB"})");

    std::vector<ABTestRecipe*> recipes = engine::Resources::LoadAll<ABTestRecipe>("ABTests");
    // Three files lie in the folder, but the config is of another type and is not among the
    // results.
    ASSERT_EQ(recipes.size(), 2u);
    const ABTestRecipe* mine = nullptr;
    // Both recipes share the id Speed, so the variant decides; the loop leaves mine null if
    // neither belongs.
    for (const ABTestRecipe* r : recipes)
        if (Service().BelongsTo(r->TestID(), r->Variant())) mine = r;
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Variant(), "B");
    // Compares addresses, not contents: the config's reference and the folder load must lead to
    // the same recipe object, so an asset is shared between those who load it.
    EXPECT_EQ(engine::Resources::Load<ABTestConfig>("ABTests/Config").Test(), mine);

    struct Case {
        const char* key;
        bool ok;
        float value;
    };
    // An entry without a value is found and reads as 0, while an unknown name fails and also
    // leaves 0. The returned flag is what separates the two. Names match by exact case, so
    // "runspeed" finds nothing.
    constexpr Case kCases[] = {
        {"runSpeed", true, 6.5f}, {"RunSpeed", true, 1}, {"gas", true, 0}, {"runspeed", false, 0}, {"", false, 0}};
    for (const Case& c : kCases) {
        float value = 7;
        EXPECT_EQ(mine->TryGetValue(c.key, value), c.ok) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
}

TEST_F(ABTestServiceTest, ARecipeWithAMalformedValueIsRefusedNamingTheFileAndEntry) {
    WriteContent("resources/ABTests/Bad.json", R"({"type": "ABTestRecipe", "id": "Speed", "variant": "A",
        "values": [{"name": "runSpeed", "value": "fast"}]})");
    WriteContent("resources/ABTests/Odd.json", R"({"type": "ABTestRecipe", "values": [{"name": "a", "amount": 1}]})");
    struct Case {
        const char* path;
        const char* where;
        const char* says;
    };
    constexpr Case kCases[] = {{"ABTests/Bad", "Bad.json:2:", "expected a number"},
                               {"ABTests/Odd", "Odd.json:1:", "unknown field \"amount\" of an A/B value"}};
    for (const Case& c : kCases) {
        try {
            engine::Resources::Load<ABTestRecipe>(c.path);
            // Records the failure without leaving the test, so the remaining case still runs.
            ADD_FAILURE() << c.path << " must not load";
        } catch (const engine::ContentError& e) {
            // Checks for fragments, since the message may carry more around them, such as the
            // folder's path, which depends on where the test runs.
            EXPECT_THAT(e.what(), testing::HasSubstr(c.where)) << e.what();
            EXPECT_THAT(e.what(), testing::HasSubstr(c.says)) << e.what();
        }
    }
}
