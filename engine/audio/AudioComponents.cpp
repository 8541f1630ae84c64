/*
 * Makes audio usable from content: the asset database gets a loader that turns a path into a clip,
 * and the component registry gets the names under which an AudioSource's settings and its Play and
 * Stop can be reached.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& r) {
    AssetDatabase::Instance().RegisterLoader(TypeIdOf<AudioClip>(), [](const std::string& path) -> std::unique_ptr<Asset> {
        return AudioClip::LoadFromContent(path);
    });
    r.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
