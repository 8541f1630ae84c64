#pragma once
// Plays one clip at a time, mixed by the AudioSystem. Playback runs on the real (unscaled)
// frame time, as sound does in the common engines, and the same whether or not there is an
// audio device: with none, a source still plays for its clip's length / pitch and then stops,
// so IsPlaying() means the same headless.
//
// Settings may change while playing and take effect at the next mix. A source plays only
// while it is enabled on an active object: disabling stops it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;  // not clamped: above 1 amplifies (the mix is limited to full scale)
    float pitch = 1.0f;   // playback speed; 0 or below holds the sound where it is
    bool loop = false;
    bool mute = false;    // a muted source keeps playing in silence
    bool playOnAwake = true;  // play the clip whenever the source becomes enabled

    ~AudioSource() override;

    // From the start of the clip, also when already playing. Does nothing without a clip or
    // while not active and enabled.
    void Play();
    void Stop();
    // Lowers the sound to silence over `seconds` of real time, then stops it; a Play() before
    // then starts it again at full volume. 0 or less stops at once. IsPlaying() stays true
    // while it fades.
    void FadeOut(float seconds);
    bool IsFading() const { return fadePerSecond_ > 0; }
    // The share of `volume` heard now: 1, or less while fading out.
    float Fade() const { return fade_; }
    bool IsPlaying() const { return voice_.playing; }
    // Seconds into the clip (at pitch 1).
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the AudioSystem.
    AudioVoice& Voice() { return voice_; }

private:
    friend class AudioSystem;
    AudioVoice voice_;
    float fade_ = 1.0f;
    float fadePerSecond_ = 0.0f;
    int registryIndex_ = -1;
};

}  // namespace engine
