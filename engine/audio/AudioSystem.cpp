#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

std::vector<AudioSource*>& Registered() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// Beyond this much queued sound the game is running ahead of the speaker (a fast-forwarded
// run, or catching up after a stall): drop the new block instead of piling up delay.
constexpr float kMaxQueuedSeconds = 0.25f;

// Asking SDL for a device on a machine with no sound hardware makes the sound libraries print
// their failures to the console; a quick look first keeps a silent run quiet. A driver chosen
// explicitly (SDL_AUDIODRIVER) is always tried.
bool SoundCardLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

void AudioSystem::Register(AudioSource& s) {
    if (s.registryIndex_ >= 0) return;
    auto& list = Registered();
    s.registryIndex_ = static_cast<int>(list.size());
    list.push_back(&s);
}

void AudioSystem::Unregister(AudioSource& s) {
    if (s.registryIndex_ < 0) return;
    auto& list = Registered();
    AudioSource* last = list.back();
    list[static_cast<size_t>(s.registryIndex_)] = last;
    last->registryIndex_ = s.registryIndex_;
    list.pop_back();
    s.registryIndex_ = -1;
}

int AudioSystem::RegisteredCount() { return static_cast<int>(Registered().size()); }

AudioSystem::AudioSystem(const AudioOptions& options)
    : frequency_(std::max(options.frequency, 8000)), latency_(std::max(options.latencySeconds, 0.0f)) {
    if (!options.openDevice) return;
    if (!SoundCardLikely()) {
        deviceError_ = "no sound card or sound server";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceError_ = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = frequency_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        deviceError_ = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = id;
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioSystem::Update(float, float realDt) {
    // A stall is not made up for: mixing it all at once would only queue latency.
    const double exact = carry_ + static_cast<double>(std::clamp(realDt, 0.0f, Time::MaximumDeltaTime())) * frequency_;
    const int frames = static_cast<int>(exact);
    carry_ = exact - frames;
    Advance(frames);
}

void AudioSystem::Advance(int frames) {
    if (frames <= 0) return;
    const bool mixing = device_ != 0;
    if (mixing) mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    // A copy: nothing here changes the registry, but a source's owner may go away between
    // frames and the copy keeps this pass simple to reason about.
    scratch_ = Registered();
    for (AudioSource* s : scratch_) {
        if (!s->clip || !s->voice_.playing) continue;
        const float gain = s->mute ? 0.0f : s->volume;
        const float from = s->fade_;
        if (s->fadePerSecond_ > 0) {
            s->fade_ -= s->fadePerSecond_ * static_cast<float>(frames) / frequency_;
            // A fade due to end on this frame ends on it, whatever the rounding of its steps.
            if (s->fade_ < 1e-4f) s->fade_ = 0;
        }
        AudioMixer::Advance(*s->clip, s->voice_, gain * from, gain * s->fade_, s->pitch, s->loop, frames, frequency_,
                            mixing ? mix_.data() : nullptr);
        if (s->fadePerSecond_ > 0 && s->fade_ <= 0) s->Stop();
    }
    if (!mixing) return;
    AudioMixer::Limit(mix_.data(), static_cast<int>(mix_.size()));

    const Uint32 bytesPerSecond = static_cast<Uint32>(frequency_) * 2 * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(device_);
    if (queued > static_cast<Uint32>(kMaxQueuedSeconds * bytesPerSecond)) return;
    // After the speaker ran dry, lead with silence so the next frames do not stutter.
    if (queued == 0) {
        std::vector<float> silence(static_cast<size_t>(latency_ * frequency_) * 2, 0.0f);
        SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    }
    SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(mix_.size() * sizeof(float)));
}

}  // namespace engine
