/*
 * Gives each entry an audio source of its own and plays, loops, fades or stops it by name.
 * OnCreate makes the sources; until then a lookup finds nothing and calls by name do nothing.
 */
#include "framework/services/SoundMananger.h"

#include "engine/audio/AudioSource.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/UserConfigService.h"

namespace Brindle {

void SoundMananger::OnClone(const engine::Component& original) {
    Behaviour::OnClone(original);
    // The copied entries still point at the original's sources; clearing them keeps the clone from
    // driving those before OnCreate makes its own.
    for (Sound& s : sounds) s.source = nullptr;
}

void SoundMananger::OnCreate() {
    for (Sound& s : sounds) {
        engine::AudioSource& source = Object().AddComponent<engine::AudioSource>();
        // The entry is played only on request, never because its source was enabled.
        source.playOnAwake = false;
        source.clip = s.clip;
        source.volume = s.volume;
        source.pitch = s.pitch;
        source.loop = false;
        source.mute = false;
        s.source = &source;
    }
}

Sound* SoundMananger::Find(const std::string& name) {
    // The first entry with the name decides, so a second "Pop" is not reached.
    for (Sound& s : sounds)
        if (s.name == name) return s.source ? &s : nullptr;
    return nullptr;
}

void SoundMananger::Play(const std::string& soundName) {
    if (Sound* s = Find(soundName)) s->source->Play();
}

void SoundMananger::Play(const std::string& name, float pitch, float volume) {
    Sound* s = Find(name);
    if (!s) return;
    // Stored in the entry and the source, so a later plain Play keeps this volume and pitch.
    s->volume = volume;
    s->pitch = pitch;
    s->source->volume = volume;
    s->source->pitch = pitch;
    s->source->Play();
}

Sound* SoundMananger::PlayLoop(const std::string& name, float pitch, float volume) {
    Sound* s = Find(name);
    if (!s) return nullptr;
    s->volume = volume;
    s->pitch = pitch;
    s->source->volume = volume;
    s->source->pitch = pitch;
    s->source->loop = true;
    // A loop already running is not restarted, but it takes the new pitch and volume.
    if (!s->source->IsPlaying()) s->source->Play();
    return s;
}

void SoundMananger::FadeOut(const std::string& soundName, float seconds) {
    if (Sound* s = Find(soundName)) s->source->FadeOut(seconds);
}

void SoundMananger::Stop(const std::string& soundName) {
    if (Sound* s = Find(soundName)) s->source->Stop();
}

void SoundMananger::SetMuteStatus(bool active) {
    // Hands the flag to the user config as well as to the sources.
    ServiceContainer::Instance().GetSingle<UserConfigService>().SetIsMuted(active);
    for (Sound& s : sounds)
        if (s.source) s.source->mute = active;
}

}  // namespace Brindle
