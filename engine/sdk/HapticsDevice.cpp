/*
 * Turns haptic requests into rows of the call log, filling one reused argument list. The switch
 * changes only the result text: a call made while it is off is still recorded, as "silent".
 */
#include "engine/sdk/HapticsDevice.h"

namespace engine {

namespace {

const char* PatternName(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::LIGHT_IMPACT: return "LightImpact";
    case HapticPattern::MEDIUM_IMPACT: return "MediumImpact";
    case HapticPattern::HEAVY_IMPACT: return "HeavyImpact";
    case HapticPattern::SUCCESS: return "Success";
    case HapticPattern::FAILURE: return "Failure";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace

HapticsDevice::HapticsDevice(SdkRecorder& recorder) : recorder_(recorder) {}

HapticsDevice& HapticsDevice::Instance() {
    static HapticsDevice device(SdkRecorder::Instance());
    return device;
}

void HapticsDevice::Haptic(HapticPattern pattern, bool defaultToRegularVibrate, bool alsoRumble,
                           int controllerId) {
    // After the first call the list already has four elements, so resizing does nothing and the
    // slots are overwritten in place.
    args_.resize(4);
    args_[0] = PatternName(pattern);
    args_[1] = SdkRecorder::Argument(defaultToRegularVibrate);
    args_[2] = SdkRecorder::Argument(alsoRumble);
    args_[3] = SdkRecorder::Argument(controllerId);
    recorder_.Record(kSdkName, "Haptic", args_, active_ ? "played" : "silent");
}

void HapticsDevice::SetHapticsActive(bool active) {
    active_ = active;
    recorder_.Record(kSdkName, "SetHapticsActive", {SdkRecorder::Argument(active_)});
}

}  // namespace engine
