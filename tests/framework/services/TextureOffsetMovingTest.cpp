/*
 * Steps a scroller through simulated frames and compares the offset it accumulates with the one on
 * its material, at normal speed, at half speed and with no material.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "framework/services/TextureOffsetMoving.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::TextureOffsetMoving;
using testing_support::TestWorld;

TEST(TextureOffsetMoving, ScrollsTheMainTextureByVelocityTimesGameTimeWithoutWrapping) {
    Material road;
    road.SetTextureOffset("_MainTex", {0, 0.25f});
    TestWorld world;
    auto& scroll = world.Spawn<TextureOffsetMoving>("Road");
    scroll.material = &road;
    scroll.velocity = 0.5f;
    // Sixty steps of 1/60 make one second, so velocity 0.5 moves it by 0.5.
    world.RunFrames(60, 1.0 / 60);
    EXPECT_NEAR(scroll.offset.x, 0.5f, 1e-5f);
    EXPECT_EQ(scroll.offset.y, 0);
    EXPECT_EQ(road.GetTextureOffset("_MainTex"), scroll.offset) << "the offset replaces the material's own";

    Time::SetTimeScale(0.5f);
    // Four seconds at half scale count as two, adding 1 to the earlier 0.5.
    world.RunFrames(240, 1.0 / 60);
    EXPECT_NEAR(road.GetTextureOffset("_MainTex").x, 1.5f, 1e-4f) << "scaled time, and past 1 without wrapping";
    // The scale is global, and the last frame expects a full-speed step of 0.5/60.
    Time::SetTimeScale(1);

    scroll.material = nullptr;
    world.Frame(1.0 / 60);
    EXPECT_NEAR(scroll.offset.x, 1.5f + 0.5f / 60, 1e-4f) << "keeps counting with no material to move";
}
