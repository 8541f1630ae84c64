#pragma once
// One named entry of a SoundMananger's list. Everything but `source` comes from content:
//   {"name": "Pop", "clip": "sounds/synth/pop", "volume": 0.8, "pitch": 1.2}
// `source` is made by the manager on its creation, one per entry and never shared, and lives as
// long as the manager's object. Volume and pitch are not clamped: the operations that take them
// store and apply what they are given.

#include <string>

#include "engine/content/FieldCodec.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Brindle {

struct Sound {
    std::string name;  // compared exactly (case-sensitive)
    engine::AudioClip* clip = nullptr;
    float volume = 1;  // meant for 0..1
    float pitch = 1;   // meant for 0.1..3
    engine::AudioSource* source = nullptr;

    // Equal as content: each manager makes sources of its own.
    bool operator==(const Sound& o) const {
        return name == o.name && clip == o.clip && volume == o.volume && pitch == o.pitch;
    }
};

}  // namespace Brindle

template <>
struct engine::FieldCodec<Brindle::Sound> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "sound {name, clip, volume, pitch}"; }
    static void Load(Brindle::Sound& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};
