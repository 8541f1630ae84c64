/*
 * Fills a Sound from a JSON record after checking it against the four known keys. Each key is
 * optional here, and the path grows with the key name, so a nested loader knows its place.
 */
#include "framework/services/Sound.h"

#include "engine/audio/AudioClip.h"
#include "framework/services/ContentRecord.h"

void engine::FieldCodec<Brindle::Sound>::Load(Brindle::Sound& out, const nlohmann::json& j, LoadContext& ctx,
                                              const std::string& p) {
    Brindle::CheckContentRecord(j, p, "a sound", {"name", "clip", "volume", "pitch"});
    // Clears old values first: a record with only a name gets volume 1, pitch 1 and no clip.
    out = Brindle::Sound{};
    if (auto it = j.find("name"); it != j.end()) FieldCodec<std::string>::Load(out.name, *it, ctx, p + "/name");
    if (auto it = j.find("clip"); it != j.end()) FieldCodec<AudioClip*>::Load(out.clip, *it, ctx, p + "/clip");
    if (auto it = j.find("volume"); it != j.end()) FieldCodec<float>::Load(out.volume, *it, ctx, p + "/volume");
    if (auto it = j.find("pitch"); it != j.end()) FieldCodec<float>::Load(out.pitch, *it, ctx, p + "/pitch");
}
