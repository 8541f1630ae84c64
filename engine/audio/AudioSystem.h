#pragma once
// Step 4 of the frame: moves every enabled AudioSource on by the frame's real time and, when an
// audio device is open, mixes exactly that span into SDL's queue. Mixing on the main thread
// keeps what is heard and what IsPlaying() says in step, with no locking.
//
// With no sound card (or no audio driver) the device does not open and the game runs silently:
// nothing fails, and the sources still play out in time. One audio system at a time.

#include <string>
#include <vector>

#include "engine/scene/System.h"

namespace engine {

class AudioSource;

struct AudioOptions {
    bool openDevice = true;  // false: silent from the start (headless runs, tests)
    int frequency = 44100;
    // Sound queued ahead of the speaker: enough to ride out an uneven frame, short enough
    // that a tap and its sound feel like one.
    float latencySeconds = 0.05f;
};

class AudioSystem : public System {
public:
    explicit AudioSystem(const AudioOptions& options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool HasDevice() const { return device_ != 0; }
    // Why there is no device (empty when there is one or none was asked for).
    const std::string& DeviceError() const { return deviceError_; }
    int Frequency() const { return frequency_; }

    void Update(float scaledDt, float realDt) override;
    // Moves the sources on by `frames` output frames, mixing them when there is a device.
    void Advance(int frames);

    // The interleaved stereo samples of the last mix (empty without a device).
    const std::vector<float>& LastMix() const { return mix_; }

    // AudioSource bookkeeping (enable / disable).
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static int RegisteredCount();

private:
    unsigned device_ = 0;
    std::string deviceError_;
    int frequency_;
    float latency_;
    double carry_ = 0;  // fraction of an output frame left over from the last frame
    std::vector<float> mix_;
    std::vector<AudioSource*> scratch_;
};

}  // namespace engine
