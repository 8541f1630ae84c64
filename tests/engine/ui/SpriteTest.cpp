/*
 * Checks the built-in sprite shapes pixel by pixel, then loads sprites by path from a temporary
 * content folder. Built-in names lead to the textures SpriteShapes makes, other names to PNG files
 * under the content root, and a path that gives no image ends in a ContentError naming it.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiComponents.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <unistd.h>

using namespace engine;

TEST(SpriteTest, ShapesAreSolidInsideAndClearAtTheCorners) {
    for (const std::string& name : SpriteShapes::Names()) {
        std::shared_ptr<Texture> t = SpriteShapes::Make(name);
        ASSERT_NE(t, nullptr) << name;
        // Compares pointers, not pixels: a second Make has to hand back the same texture, which
        // the later built-in load also relies on.
        EXPECT_EQ(t, SpriteShapes::Make(name)) << name << " is made once";
        int covered = 0;
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x) covered += t->GetPixel(x, y).a > 0.5f;
        const float share = static_cast<float>(covered) / (t->Width() * t->Height());
        EXPECT_GT(share, 0.15f) << name;
        // The shape named shade is left out because its corner need not be clear.
        if (name != "shade") {
            EXPECT_LT(t->GetPixel(1, 1).a, 0.01f) << name << " corner";
        }
    }
    EXPECT_EQ(SpriteShapes::Make("hexagon"), nullptr);
}

TEST(SpriteTest, LoadsBuiltinsAndPngsAndNamesBadPaths) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("sprite-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sprites");
    ContentPaths::SetRoot(root.string());
    // A content tree of its own: nothing loaded from another test's may answer.
    engine::AssetDatabase::Instance().Relaunch();
    RegisterUiComponents(ComponentRegistry::Instance());

    // Two rows: red on top, blue below; the texture's row 0 is the bottom one.
    const unsigned char pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // Two pixels of four channels make a row of 8 bytes, the last argument.
    ASSERT_TRUE(stbi_write_png((root / "sprites/flag.png").c_str(), 2, 2, 4, pixels, 8));
    Sprite& flag = AssetDatabase::Instance().Load<Sprite>("sprites/flag");
    EXPECT_EQ(flag.GetTexture()->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(flag.GetTexture()->GetPixel(0, 1), Color(1, 0, 0, 1));

    EXPECT_EQ(AssetDatabase::Instance().Load<Sprite>("sprites/builtin/star").GetTexture(),
              SpriteShapes::Make("star").get());

    // A name component longer than the file system allows is a missing image, not an exception.
    const std::string tooLong = "sprites/" + std::string(300, 'a');
    for (const std::string& bad : {std::string("sprites/missing"), std::string("sprites/builtin/hexagon"), tooLong}) {
        try {
            AssetDatabase::Instance().Load<Sprite>(bad);
            ADD_FAILURE() << bad;
        } catch (const ContentError& e) {
            // The message has to hold the path as asked for, with content/ in front, whichever way
            // the load failed.
            EXPECT_NE(std::string(e.what()).find("content/" + bad), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}
