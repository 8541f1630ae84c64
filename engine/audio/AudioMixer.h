#pragma once
// The sums behind AudioSystem, kept apart so they can be checked sample by sample: a voice
// reads its clip at (clip rate / output rate) x pitch clip samples per output frame, with
// linear interpolation, into interleaved stereo.

#include "engine/audio/AudioClip.h"

namespace engine {

// Where a playing clip is. `position` is in clip samples.
struct AudioVoice {
    double position = 0;
    bool playing = false;
};

class AudioMixer {
public:
    // Moves a playing voice on by `frames` output frames and, unless `stereo` is null, adds
    // its samples x `gain` to both channels of the first `frames` frames of `stereo`. At the
    // clip's end it wraps when `loop`, otherwise it stops (leaving the rest of `stereo` alone).
    // A pitch of 0 or below holds the voice where it is.
    static void Advance(const AudioClip& clip, AudioVoice& voice, float gain, float pitch, bool loop, int frames,
                        int outputRate, float* stereo) {
        Advance(clip, voice, gain, gain, pitch, loop, frames, outputRate, stereo);
    }
    // The same with the gain moving linearly from `gainFrom` at the first frame to `gainTo`
    // after the last, so a change of volume never steps (a step is heard as a click).
    static void Advance(const AudioClip& clip, AudioVoice& voice, float gainFrom, float gainTo, float pitch, bool loop,
                        int frames, int outputRate, float* stereo);
    // Keeps every sample within -1..1.
    static void Limit(float* samples, int count);
};

}  // namespace engine
