#pragma once
// Small sounds made from a few numbers: tones that glide between two pitches, with vibrato, a
// short fade at each end and an optional exponential decay, and soft noise for puffs and
// whooshes. The named sounds (Names()) are what content gets under "sounds/synth/<name>".

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthNote {
    Waveform wave = Waveform::Sine;
    float start = 0;       // seconds from the start of the sound
    float length = 0.1f;   // seconds
    float fromHz = 440;    // pitch at the start, gliding exponentially to toHz; for noise, how
    float toHz = 440;      // often it picks a new level (low is rumbly, high is hissy)
    float volume = 0.5f;
    float attack = 0.005f;  // linear fade in, seconds
    float release = 0.03f;  // linear fade out at the end, seconds
    float decay = 0;        // exponential fall per second (0: none); for plucks and pops
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the pitch
};

class Synth {
public:
    static constexpr int kFrequency = 44100;

    // The notes summed, as long as the latest note's end. Deterministic for a given seed.
    static std::vector<float> Render(std::span<const SynthNote> notes, int frequency = kFrequency,
                                     std::uint32_t seed = 1);
    // The named sound, or null for a name that is not one of Names().
    static std::unique_ptr<AudioClip> MakeClip(const std::string& name);
    // Sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
