/*
 * Keeps the playback position and fade of one source, which the AudioSystem moves on while the
 * source is registered; enabling registers it, and disabling stops and unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

// The registry holds raw pointers, so a source must leave it before it dies; leaving twice does
// nothing.
AudioSource::~AudioSource() { AudioSystem::Unregister(*this); }

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    voice_.position = 0;
    voice_.playing = true;
    fade_ = 1.0f;
    fadePerSecond_ = 0.0f;
}

void AudioSource::Stop() {
    voice_.playing = false;
    voice_.position = 0;
    fade_ = 1.0f;
    fadePerSecond_ = 0.0f;
}

// A sound at level 0.5 asked to fade over 2 seconds falls by 0.25 per second.
void AudioSource::FadeOut(float seconds) {
    if (!voice_.playing) return;
    if (seconds <= 0) {
        Stop();
        return;
    }
    // A fade already under way keeps its level and only changes its pace.
    fadePerSecond_ = fade_ / seconds;
}

float AudioSource::Time() const {
    if (!clip) return 0;
    return static_cast<float>(voice_.position / clip->Frequency());
}

void AudioSource::OnEnable() {
    AudioSystem::Register(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Unregister(*this);
}

}  // namespace engine
