/*
 * Plays each haptic pattern with the device on, off and on again, and reads the recorder to see
 * how each call was logged. Switching off silences the patterns but does not stop them from being
 * recorded.
 */
#include "engine/sdk/HapticsDevice.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using engine::HapticPattern;
using engine::HapticsDevice;
using engine::SdkRecorder;
using Args = std::vector<std::string>;

TEST(HapticsDeviceTest, PatternsPlayUntilSwitchedOffAndAgainWhenSwitchedOn) {
    std::ostringstream log;
    SdkRecorder recorder({}, log);
    HapticsDevice device(recorder);
    struct Case {
        HapticPattern pattern;
        const char* name;
    };
    constexpr Case kPatterns[] = {{HapticPattern::LIGHT_IMPACT, "LightImpact"},
                                  {HapticPattern::MEDIUM_IMPACT, "MediumImpact"},
                                  {HapticPattern::HEAVY_IMPACT, "HeavyImpact"},
                                  {HapticPattern::SUCCESS, "Success"},
                                  {HapticPattern::FAILURE, "Failure"}};
    EXPECT_TRUE(device.HapticsActive());
    // A device starts active, so the first pass sets what already holds; the third shows that
    // being switched off is not permanent.
    for (bool active : {true, false, true}) {
        device.SetHapticsActive(active);
        for (auto c : kPatterns) {
            device.Haptic(c.pattern);
            const engine::SdkCall last = recorder.Calls().back();
            // Leaving out the last three arguments records "false", "false" and "-1", whether the
            // pattern played or not.
            EXPECT_EQ(last.args, (Args{c.name, "false", "false", "-1"}));
            EXPECT_EQ(last.result, active ? "played" : "silent") << c.name;
        }
    }
    device.Haptic(HapticPattern::SUCCESS, true, true, 2);
    EXPECT_EQ(recorder.Calls().back().args, (Args{"Success", "true", "true", "2"}));
    EXPECT_TRUE(recorder.Contains("Haptics", "SetHapticsActive", {"false"}));
}
