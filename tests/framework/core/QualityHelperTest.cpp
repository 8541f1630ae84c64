/*
 * Checks that creating the component sets the quality level from the graphics memory size, and
 * that this happens only once per process. A static flag records that the decision was made, so
 * the first test clears it before each case.
 */
#include <gtest/gtest.h>

#include "engine/scene/DeviceSettings.h"
#include "framework/core/QualityHelper.h"
#include "tests/support/TestWorld.h"

using engine::DeviceSettings;
using Brindle::QualityHelper;
using testing_support::TestWorld;

TEST(QualityHelper, GraphicsMemoryPicksTheLevel) {
    struct Case {
        int memoryMB;
        int expectedLevel;
    };
    constexpr int kUntouched = 2;
    // The values sit on both sides of each limit: 512 still gives level 0, 513 and 1023 give level
    // 1, and from 1024 on the level set beforehand stays.
    const Case cases[] = {{0, 0},    {256, 0},    {512, 0},    {513, 1},
                          {1023, 1}, {1024, kUntouched}, {4096, kUntouched}};
    TestWorld world;
    for (const Case& c : cases) {
        QualityHelper::QualitySetted = false;  // a fresh process for each device
        DeviceSettings::SetQualityLevel(kUntouched);
        DeviceSettings::SetGraphicsMemorySize(c.memoryMB);
        world.Spawn<QualityHelper>("quality");
        EXPECT_EQ(DeviceSettings::QualityLevel(), c.expectedLevel) << c.memoryMB << " MB";
        // Holds for the untouched cases too: the flag means that a decision was made, not that the
        // level changed.
        EXPECT_TRUE(QualityHelper::QualitySetted);
    }
}

TEST(QualityHelper, OnlyTheFirstInstanceOfTheProcessDecidesEvenIfItChangedNothing) {
    TestWorld world;
    world.runtime.SetSceneSource([](const std::string&, engine::Scene& s) { s.CreateObject("q").AddComponent<QualityHelper>(); });
    DeviceSettings::SetQualityLevel(2);
    DeviceSettings::SetGraphicsMemorySize(2048);
    world.runtime.LoadScene("Menu");
    EXPECT_EQ(DeviceSettings::QualityLevel(), 2);

    // 256 MB would give level 0 if a new instance decided again. Neither a second object nor the
    // one made by the reload may do so.
    DeviceSettings::SetGraphicsMemorySize(256);
    world.Spawn<QualityHelper>("second");
    world.runtime.RequestReload();
    world.Frame();
    EXPECT_EQ(DeviceSettings::QualityLevel(), 2);
}
