#pragma once
// Stand-in for the phone's haptics library: five patterns and a global switch. Every call is
// recorded (sdk "Haptics"); nothing vibrates.
//
// Haptic() records the pattern ("LightImpact", "MediumImpact", "HeavyImpact", "Success",
// "Failure") and its three options as given, with the result "played", or "silent" while haptics
// are switched off. The switch starts on at each launch and is not stored.

#include "engine/sdk/SdkRecorder.h"

#include <string>
#include <vector>

namespace engine {

enum class HapticPattern { LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT, SUCCESS, FAILURE };

class HapticsDevice {
public:
    static constexpr const char* kSdkName = "Haptics";

    explicit HapticsDevice(SdkRecorder& recorder);
    // On SdkRecorder::Instance().
    static HapticsDevice& Instance();
    // Back to a fresh launch: the switch on.
    void Relaunch() { active_ = true; }

    // defaultToRegularVibrate: fall back to a plain vibration on devices without haptics;
    // alsoRumble: rumble a game controller too; controllerId -1 is the default controller.
    void Haptic(HapticPattern pattern, bool defaultToRegularVibrate = false,
                bool alsoRumble = false, int controllerId = -1);
    void SetHapticsActive(bool active);
    bool HapticsActive() const { return active_; }

private:
    SdkRecorder& recorder_;
    bool active_ = true;
    std::vector<std::string> args_;  // kept for its storage: a haptic cue must not allocate
};

}  // namespace engine
