/*
 * Adds playing clips into a stereo block and clamps the finished mix. Advance adds to what the
 * block already holds, so the block must start zeroed and Limit must come after the last voice.
 * The voice's position carries over from one block to the next.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Advance(const AudioClip& clip, AudioVoice& voice, float gainFrom, float gainTo, float pitch, bool loop,
                         int frames, int outputRate, float* stereo) {
    const std::vector<float>& samples = clip.Samples();
    const double length = static_cast<double>(samples.size());
    if (!voice.playing || frames <= 0) return;
    if (length == 0) {
        voice.playing = false;
        return;
    }
    const double step = static_cast<double>(clip.Frequency()) / std::max(outputRate, 1) * std::max(pitch, 0.0f);
    // A silent voice skips the sums but still moves and ends on time, because IsPlaying() depends
    // on it.
    if (!stereo || (gainFrom == 0 && gainTo == 0)) {
        voice.position += step * frames;
        if (voice.position >= length) {
            if (loop) voice.position = std::fmod(voice.position, length);
            else voice.playing = false;
        }
        return;
    }
    const size_t last = samples.size() - 1;
    // Dividing by frames leaves the last frame one step short of gainTo, where the next block
    // begins: 0 to 1 over 4 frames gives 0, 0.25, 0.5, 0.75.
    const float gainStep = (gainTo - gainFrom) / static_cast<float>(frames);
    for (int f = 0; f < frames; ++f) {
        const float gain = gainFrom + gainStep * static_cast<float>(f);
        const size_t i = static_cast<size_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(i));
        const float a = samples[i];
        // After the last sample a loop blends into its first one, and a single play into silence.
        const float b = i < last ? samples[i + 1] : (loop ? samples[0] : 0.0f);
        const float s = (a + (b - a) * t) * gain;
        stereo[2 * f] += s;
        stereo[2 * f + 1] += s;
        voice.position += step;
        if (voice.position >= length) {
            if (!loop) {
                voice.playing = false;
                return;
            }
            voice.position = std::fmod(voice.position, length);
        }
    }
}

void AudioMixer::Limit(float* samples, int count) {
    for (int i = 0; i < count; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

}  // namespace engine
