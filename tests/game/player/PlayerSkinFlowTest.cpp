// The skin choice across a level's start and a reload, with the level creator placing the
// player first, everything read from content files of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentPaths.h"
#include "engine/content/SceneFile.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "framework/core/GameStateManager.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/Player.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

// Both skin files are written with this same text, so the path a skin is loaded from is what tells
// Classic and Punk apart.
const char* kSkin = R"({"type": "CharacterSkinData"})";

// The name goes in three places that must agree: the object's own name, its animator path below
// /Player and its skin file. "Punk" gives /Player/Punk and resources/Skins/Punk, which SetUp has
// to have written.
std::string SkinObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Animator"},
      {"type": "AnimatorController", "animator": "/Player/)" + name + R"("},
      {"type": "CharacterSkin", "skinData": "resources/Skins/)" + name + R"("}]})";
}

// The level creator stands before the player in the list, and the player starts at x 0, away from
// the spawn point, so a placement shows up in its position.
std::string Scene() {
    return R"({"objects": [
      {"name": "GameState", "components": [{"type": "GameStateManager"}]},
      {"name": "LevelCreator", "components": [{"type": "LevelCreator", "player": "/Player"}]},
      {"name": "Player", "position": [0, 1, 0], "components": [{"type": "CharacterJoystickController"}, {"type": "Player"}],
       "children": [)" + SkinObject("Classic") + ", " + SkinObject("Punk") + R"(]},
      {"name": "PlayerController", "components": [{"type": "PlayerController", "player": "/Player",
        "gameStateManager": "/GameState", "victoryAnimation": "Victory", "gameOverAnimation": "Defeat"}]},
      {"name": "PickPunk", "components": [{"type": "PickCharacterButton", "skin": "resources/Skins/Punk"}]}]})";
}

class PlayerSkinFlow : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        runtime.AddSystem(&tweens);
        engine::ContentPaths::SetRoot((folder / "content").string());
        // The spawn point differs from the player's scene position in both x (4 against 0) and z
        // (7 against 0). The test reads x after the first load and z after the reload.
        Write("prefabs/Start.json", R"({"name": "Start", "components": [{"type": "LevelSlice"},
          {"type": "PlayerSpawner", "spawner": "Spawn"}], "children": [{"name": "Spawn", "position": [4, 0, 7]}]})");
        Write("prefabs/End.json", R"({"name": "End", "components": [{"type": "LevelSlice"}]})");
        // This is the one recipe there is, with minLevel 1, so level 2 after the reload has to be
        // built from it too.
        Write("resources/Levels/Level01.json",
              R"({"type": "LevelRecipe", "minLevel": 1, "startGround": "prefabs/Start", "endGround": "prefabs/End"})");
        Write("resources/Skins/Classic.json", kSkin);
        Write("resources/Skins/Punk.json", kSkin);
        std::string scene = Scene();
        // The text is captured by value because the source outlives SetUp and is asked again on
        // the reload. The scene name is ignored, so each load gets the same objects.
        runtime.SetSceneSource(
            [scene](const std::string&, engine::Scene& s) { engine::SceneFile::LoadSceneText(scene, "Game.json", s); });
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = folder / "content" / relative;
        // An output stream does not make missing folders, so they are created first. The unnamed
        // stream closes at the end of its statement, which leaves the file complete for the next
        // reader.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    engine::SceneObject& PlayerObject() { return *ActiveScene().Find("/Player"); }
    bool Wears(const char* skin) { return ActiveScene().Find(std::string("/Player/") + skin)->ActiveSelf(); }

    engine::TweenSystem tweens;
};

}  // namespace

TEST_F(PlayerSkinFlow, TheFirstLevelWaitsForAPickAndTheNextLevelWearsIt) {
    runtime.LoadScene("Game");
    Frame();
    EXPECT_EQ(Find<GameStateManager>()->GameState(), GameState::READY) << "the level was built";
    EXPECT_FALSE(PlayerObject().ActiveSelf()) << "hidden after the level creator placed it";
    EXPECT_FLOAT_EQ(PlayerObject().GetTransform().Position().x, 4);

    // The click has to do three things at once: show the player, switch the skins and store the
    // choice under _SKIN_ as a hash of the name.
    Find<PickCharacterButton>()->button->Click();
    EXPECT_TRUE(PlayerObject().ActiveSelf());
    EXPECT_TRUE(Wears("Punk"));
    EXPECT_FALSE(Wears("Classic"));
    int punk = CharacterSkinData::StringHash("Punk");
    EXPECT_EQ(Store().GetInt("_SKIN_"), punk);

    // Nobody clicks after this point, so the visible player and the Punk skin of the second level
    // can come only from the stored choice.
    Store().SetInt("LEVEL", 2);
    runtime.RequestReload();
    Frame(2);
    EXPECT_TRUE(PlayerObject().ActiveSelf());
    EXPECT_TRUE(Wears("Punk"));
    EXPECT_FALSE(Wears("Classic"));
    EXPECT_FLOAT_EQ(PlayerObject().GetTransform().Position().z, 7);
}
