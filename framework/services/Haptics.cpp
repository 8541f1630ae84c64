/*
 * Sends each cue through one helper to the library's shared device object, so the options passed
 * there apply to all cues alike. SetActive goes to the same object directly, which is why its
 * effect reaches cues fired from anywhere.
 */
#include "framework/services/Haptics.h"

#include "engine/sdk/HapticsDevice.h"

namespace Brindle {

namespace {

void Cue(engine::HapticPattern pattern) { engine::HapticsDevice::Instance().Haptic(pattern, false, false, -1); }

}  // namespace

void Haptics::Light() { Cue(engine::HapticPattern::LIGHT_IMPACT); }

void Haptics::Medium() { Cue(engine::HapticPattern::MEDIUM_IMPACT); }

void Haptics::Heavy() { Cue(engine::HapticPattern::HEAVY_IMPACT); }

void Haptics::Success() { Cue(engine::HapticPattern::SUCCESS); }

void Haptics::Failure() { Cue(engine::HapticPattern::FAILURE); }

void Haptics::SetActive(bool active) { engine::HapticsDevice::Instance().SetHapticsActive(active); }

}  // namespace Brindle
