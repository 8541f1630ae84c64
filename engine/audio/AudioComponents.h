#pragma once

namespace engine {

class ComponentRegistry;

// AudioSource, and the loader that makes AudioClip assets from WAV files and synth names.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
