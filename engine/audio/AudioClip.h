#pragma once
// Sound data: mono samples in -1..1 at the clip's own sample rate (the mixer resamples).
// From content, an AudioClip path names either a WAV file (content/<path>.wav) or, under
// "sounds/synth/", a sound the synthesiser makes at load ("sounds/synth/pop"; see Synth.h for
// the names), so the game has its sounds without binary files.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    AudioClip() = default;
    // Frequencies below 1 become 1.
    AudioClip(std::vector<float> samples, int frequency);

    // Any WAV SDL reads (PCM 8/16/32-bit, float, IMA/MS ADPCM), mixed down to mono.
    // Throws ContentError naming `file` when it cannot be read or decoded.
    static std::unique_ptr<AudioClip> FromWavFile(const std::string& file);
    // The content loader: a synthesised sound or content/<path>.wav. Throws ContentError.
    static std::unique_ptr<AudioClip> LoadFromContent(const std::string& path);

    int Frequency() const { return frequency_; }
    int SampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds at pitch 1.
    float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::vector<float> samples_;
    int frequency_ = 44100;
};

}  // namespace engine
