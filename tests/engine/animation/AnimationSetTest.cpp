/*
 * Loads animation sets from JSON and checks both what comes out and what is refused. The fixture
 * gives each test a temporary content root; a test writes a file under its animations folder and
 * then loads it through the AssetDatabase, which finds it by the path without ".json". A good set
 * is inspected through its states, clips and sampled tracks, while bad ones are matched against
 * the text of the ContentError. The last test leaves the fixture aside and loads the character set
 * from the source tree.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationSet.h"
#include "engine/animation/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"

using namespace engine;

namespace {

// The content root is global state, so SetUp must point it at the temporary tree and relaunch the
// database before a test loads anything.
class AnimationSetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory, which TearDown deletes whole.
        root_ = std::filesystem::temp_directory_path() / ("puffgrove-anim-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "animations");
        ContentPaths::SetRoot(root_.string());
        // A content tree of its own: nothing loaded from another test's may answer.
        engine::AssetDatabase::Instance().Relaunch();
        RegisterAnimationComponents(ComponentRegistry::Instance());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, destroyed at the end of the statement, so the text is flushed
        // and the file closed before a load reads it.
        std::ofstream(root_ / "animations" / (name + ".json")) << text;
    }
    // The ContentError message of loading the set, or "" when it loads.
    std::string LoadError(const std::string& name) {
        try {
            AssetDatabase::Instance().Load<AnimationSet>("animations/" + name);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root_;
};

}  // namespace

TEST_F(AnimationSetFiles, LoadsStatesTracksAndKeys) {
    Write("Figure", R"({"type": "AnimationSet", "states": [
  {"name": "Idle", "length": 2, "tracks": []},
  {"name": "Fall", "length": 0.5, "loop": false, "tracks": [
    {"part": "Body", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 90]]},
    {"part": "Head", "property": "scale", "keys": [[0.25, 1, 2, 1]]}]}]})");
    auto& set = AssetDatabase::Instance().Load<AnimationSet>("animations/Figure");
    ASSERT_EQ(set.states.size(), 2u);
    const AnimationClip* fall = set.Find(Animator::StringToHash("Fall"));
    ASSERT_NE(fall, nullptr);
    // Looking up by hash and by name must give the very same clip, not an equal copy.
    EXPECT_EQ(fall, set.Find("Fall"));
    EXPECT_FALSE(fall->loop);
    // Idle has no "loop" field, so this checks that looping is the default.
    EXPECT_TRUE(set.Find("Idle")->loop);
    ASSERT_EQ(fall->tracks.size(), 2u);
    EXPECT_EQ(fall->tracks[1].property, AnimatedProperty::SCALE);
    // 0.25 s is halfway between the keys at 0 and 0.5 s, so a turn of 0 to 90 degrees about z
    // stands at 45.
    EXPECT_NEAR(Quat::Angle(fall->tracks[0].SampleRotation(0.25f), Quat::Euler(0, 0, 45)), 0, 0.1f);
    // Time 0 lies before the track's single key at 0.25 s, and the value of that key is held
    // backwards.
    EXPECT_EQ(fall->tracks[1].SampleVector(0.0f), (Vec3{1, 2, 1}));
}

TEST_F(AnimationSetFiles, BadSetsAreRejectedWithFileLineAndReason) {
    struct Case { const char* name; const char* body; const char* expected; };
    const Case kCases[] = {
        {"NoName", R"({"type": "AnimationSet", "states": [
  {"length": 1}]})", "content/animations/NoName.json:2:3: a state needs a \"name\""},
        {"Twice", R"({"type": "AnimationSet", "states": [{"name": "Idle"},
  {"name": "Idle"}]})", "content/animations/Twice.json:2:12: state \"Idle\" is already defined"},
        {"ZeroLength", R"({"type": "AnimationSet", "states": [{"name": "Idle",
  "length": 0}]})", "content/animations/ZeroLength.json:2:13: a state's length must be more than 0 seconds"},
        {"Property", R"({"type": "AnimationSet", "states": [{"name": "Idle", "tracks": [
  {"part": "Arm", "property": "colour", "keys": [[0, 0, 0, 0]]}]}]})",
         "content/animations/Property.json:2:31: expected one of \"rotation\" \"position\" \"scale\""},
        {"NoKeys", R"({"type": "AnimationSet", "states": [{"name": "Idle", "tracks": [
  {"part": "Arm", "keys": []}]}]})", "content/animations/NoKeys.json:2:27: expected a non-empty list of keys"},
        {"ShortKey", R"({"type": "AnimationSet", "states": [{"name": "Idle", "tracks": [
  {"part": "Arm", "keys": [[0, 1, 2]]}]}]})", "content/animations/ShortKey.json:2:28: expected [time, x, y, z]"},
        {"Backwards", R"({"type": "AnimationSet", "states": [{"name": "Idle", "tracks": [
  {"part": "Arm", "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]}]})",
         "content/animations/Backwards.json:2:44: key times must not go back"},
        {"Late", R"({"type": "AnimationSet", "states": [{"name": "Idle", "length": 1, "tracks": [
  {"part": "Arm", "keys": [[1.5, 0, 0, 0]]}]}]})", "content/animations/Late.json:2:28: key time 1.5 is outside the state, which lasts 1 s"},
        {"Typo", R"({"type": "AnimationSet", "states": [{"name": "Idle", "tracks": [
  {"part": "Arm", "kesy": []}]}]})", "content/animations/Typo.json:2:27: unknown track field \"kesy\""},
    };
    for (const Case& c : kCases) {
        Write(c.name, c.body);
        std::string error = LoadError(c.name);
        // LoadError gives "" for a set that loads, and the expected text cannot be found in that,
        // so a bad set that is accepted fails here as well.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

TEST(CharacterAnimations, DefineEveryStateTheGamePlays) {
    ContentPaths::SetRoot(std::string(PUFFGROVE_SOURCE_DIR) + "/content");
    RegisterAnimationComponents(ComponentRegistry::Instance());
    auto& set = AssetDatabase::Instance().Load<AnimationSet>("animations/Character");
    // EXPECT rather than ASSERT lets one run report every name the set lacks.
    for (const char* name : {"Running", "Idle", "AskForHelp", "Walking", "Overhead Squat", "Sweep Fall", "Fall",
                             "Victory", "Defeat"})
        EXPECT_NE(set.Find(name), nullptr) << name;
}
