#pragma once
// The scene's one sound player: a list of named entries, each given its own AudioSource on the
// manager's object when the manager is created, played, looped, stopped and muted by name.
// Found by other behaviours with ServiceContainer::GetFromScene<SoundMananger>().
//
// Every operation that takes a name acts on the first entry of `sounds`, in list order, whose
// name equals it exactly, searching anew on each call; with no such entry (or an entry whose
// source was never made) it does nothing. Nothing reports an error or logs.
//
// Sources start unmuted and not looping: the stored mute flag is written by SetMuteStatus but
// not read back when a scene builds its sources. A source that PlayLoop switched to looping
// stays looping (a later Play loops too) until the scene ends; Stop stops it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/services/Sound.h"

namespace Brindle {

class SoundMananger : public engine::Behaviour {
public:
    std::vector<Sound> sounds;

    // From the beginning, also when already playing, so an entry never overlaps itself.
    void Play(const std::string& soundName);
    void PlaySound(const std::string& sound) { Play(sound); }
    // Stores pitch and volume in the entry and applies them to its source, then plays as above.
    void Play(const std::string& name, float pitch, float volume);
    // Stores and applies pitch and volume and switches the source to looping; starts it only if
    // it is not playing, so a running loop goes on with the new values. Null when no entry has
    // the name.
    Sound* PlayLoop(const std::string& name, float pitch, float volume);
    void Stop(const std::string& soundName);
    // Lowers the entry to silence over `seconds` of real time and then stops it, so a sound
    // that is cut off does not click.
    void FadeOut(const std::string& soundName, float seconds);
    // Stores `active` as the player's mute flag (UserConfigService), then mutes (true) or
    // unmutes (false) the source of every entry that has one.
    void SetMuteStatus(bool active);
    void Mute() { SetMuteStatus(true); }
    void Unmute() { SetMuteStatus(false); }

    void OnCreate() override;

protected:
    // A clone's entries have no sources until it is created: it builds its own.
    void OnClone(const engine::Component& original) override;

private:
    Sound* Find(const std::string& name);
};

}  // namespace Brindle
