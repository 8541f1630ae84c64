/*
 * Checks how a colour scheme is chosen and then painted onto the camera background, the fog and
 * two groups of materials. Each test builds a world through the fixture's Manager(), runs one
 * frame so the manager starts, and reads the results back from the camera, the materials and the
 * global render settings. A forced scheme index counts in editor mode alone; otherwise, or when
 * the index is out of range, the pick is random. The editor flag and the render settings are
 * static, so SetUp resets them, and a test that wants editor mode must switch it on before
 * creating the manager.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "framework/services/ColorThemeManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::ColorScheme;
using Brindle::ColorThemeManager;
using testing_support::TestWorld;

namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
// Differs from the scheme colours above, so a surface that was never painted can be told from a
// painted one.
constexpr Color kUntouched{0.1f, 0.2f, 0.3f, 1};

class Themes : public ::testing::Test {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        ColorThemeManager::SetRunningInEditor(false);
        for (Material* m : {&wall, &floor, &trim}) m->SetBaseColor(kUntouched);
    }
    // A scene with a camera and a manager over the three materials; the manager starts on Frame().
    ColorThemeManager& Manager(TestWorld& world, std::vector<ColorScheme> schemes, int testScheme = -1) {
        camera = &world.Spawn<Camera>("Camera");
        camera->SetBackgroundColor(kUntouched);
        SceneObject& o = world.Create("Theme");
        o.SetActive(false);  // fields first, as a scene file sets them before creation
        auto& manager = o.AddComponent<ColorThemeManager>();
        manager.camera = camera;
        manager.primaries = {&wall, &floor};
        manager.secundaries = {&trim};
        manager.schemes = std::move(schemes);
        manager.testScheme = testScheme;
        manager.enableFog = true;
        manager.fogDensity = 0.04f;
        o.SetActive(true);
        return manager;
    }

    // Owned by the fixture because the manager holds plain pointers to them; they outlive the
    // worlds that the tests create as locals.
    Material wall, floor, trim;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(Themes, InTheEditorAForcedSchemePaintsCameraFogAndBothMaterialGroups) {
    ColorThemeManager::SetRunningInEditor(true);
    TestWorld world;
    // Index 1 picks the second pair: blue goes to the camera, the fog, wall and floor, and grey
    // goes to trim.
    auto& manager = Manager(world, {{kRed, kGreen}, {kBlue, kGrey}}, 1);
    world.Frame();
    EXPECT_EQ(manager.CurrentColorScheme().primary, kBlue);
    EXPECT_EQ(camera->BackgroundColor(), kBlue);
    EXPECT_EQ(RenderSettings::FogColor(), kBlue);
    EXPECT_EQ(wall.GetColor("_BaseColor"), kBlue);
    EXPECT_EQ(floor.GetColor("_BaseColor"), kBlue);
    EXPECT_EQ(trim.GetColor("_BaseColor"), kGrey);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.04f);
}

TEST_F(Themes, OutsideTheEditorTheForcedSchemeIsIgnoredAndTheChoiceIsRandom) {
    const std::vector<ColorScheme> schemes = {{kRed, kGreen}, {kGreen, kRed}, {kBlue, kGrey}};
    std::set<int> seen;
    // A fixed seed makes the 40 picks repeatable, so the final check that all three schemes came
    // up does not depend on luck.
    ColorThemeManager::Random().seed(7);
    for (int run = 0; run < 40; ++run) {
        // A new world for each run, because a manager makes its choice when it starts.
        TestWorld world;
        auto& manager = Manager(world, schemes, 2);
        EXPECT_EQ(manager.testScheme, -1) << "reset on creation";
        world.Frame();
        Color primary = manager.CurrentColorScheme().primary;
        // The three primaries are distinct, so the colour found gives back the index. Blue gives
        // 2, and the secondary must then be grey, which shows that both colours came from one
        // entry and were not mixed.
        int index = primary == kRed ? 0 : primary == kGreen ? 1 : 2;
        EXPECT_EQ(manager.CurrentColorScheme().secundary, schemes[static_cast<size_t>(index)].secundary);
        EXPECT_EQ(wall.GetColor("_BaseColor"), primary);
        seen.insert(index);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "every scheme comes up";
}

TEST_F(Themes, AForcedIndexPastTheLastSchemeFallsBackToARandomOne) {
    ColorThemeManager::SetRunningInEditor(true);
    TestWorld world;
    // With a single scheme the random fallback can only give red, so the result is certain without
    // a seed.
    auto& manager = Manager(world, {{kRed, kGreen}}, 5);
    world.Frame();
    EXPECT_EQ(manager.CurrentColorScheme().primary, kRed);
}

TEST_F(Themes, WithoutSchemesNothingIsPaintedButTheFogIsStillSet) {
    // Gives the fog colour a known starting value, so the check below can tell that it was left
    // alone.
    RenderSettings::SetFogColor(kUntouched);
    TestWorld world;
    Manager(world, {});
    world.Frame();
    EXPECT_EQ(camera->BackgroundColor(), kUntouched);
    EXPECT_EQ(RenderSettings::FogColor(), kUntouched);
    EXPECT_EQ(wall.BaseColor(), kUntouched);
    EXPECT_EQ(trim.BaseColor(), kUntouched);
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.04f);
}
