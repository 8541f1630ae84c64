/*
 * Turns JSON into animation states and looks them up by hash or name. The list loader calls the
 * state loader for each entry, which calls LoadTrack for each track, and the path string grows on
 * the way down so an error names the exact element. Errors are thrown, so a bad entry ends the
 * whole load.
 */
#include "engine/animation/AnimationSet.h"

#include "engine/animation/Animator.h"

#include <sstream>

namespace engine {

namespace {

// Returns null for an absent key, which lets callers tell optional fields from required ones. The
// pointer refers into `j` and lasts no longer than it.
const nlohmann::json* Member(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

AnimatedProperty LoadProperty(const nlohmann::json& j, const std::string& p) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "rotation") return AnimatedProperty::ROTATION;
        if (s == "position") return AnimatedProperty::POSITION;
        if (s == "scale") return AnimatedProperty::SCALE;
    }
    // Reached both for a value that is not a string and for an unknown word; the function relies
    // on this call throwing, as it has no value to return.
    ThrowExpected(p, "one of \"rotation\" \"position\" \"scale\"", j);
}

AnimationTrack LoadTrack(const nlohmann::json& j, float length, LoadContext& ctx, const std::string& p) {
    if (!j.is_object()) ThrowExpected(p, "a track {\"part\", \"property\", \"keys\"}", j);
    AnimationTrack track;
    // Unknown keys are refused so that a misspelt optional field, such as "property", is reported
    // instead of quietly leaving the default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "part" && k != "property" && k != "keys")
            throw FieldError(p + "/" + k, "unknown track field \"" + k + "\"; fields: part, property, keys");
    }
    const nlohmann::json* part = Member(j, "part");
    if (!part) throw FieldError(p, "a track needs a \"part\"");
    FieldCodec<std::string>::Load(track.part, *part, ctx, p + "/part");
    if (track.part.empty()) throw FieldError(p + "/part", "the part name is empty");
    if (const nlohmann::json* prop = Member(j, "property")) track.property = LoadProperty(*prop, p + "/property");
    const nlohmann::json* keys = Member(j, "keys");
    if (!keys) throw FieldError(p, "a track needs \"keys\"");
    if (!keys->is_array() || keys->empty()) ThrowExpected(p + "/keys", "a non-empty list of keys [time, x, y, z]", *keys);
    track.keys.resize(keys->size());
    for (size_t i = 0; i < keys->size(); ++i) {
        std::string kp = p + "/keys/" + std::to_string(i);
        float raw[4];
        LoadFloats(raw, 4, 4, (*keys)[i], kp, "[time, x, y, z]");
        AnimationKey& key = track.keys[i];
        key.time = raw[0];
        key.value = {raw[1], raw[2], raw[3]};
        // Filled in for position and scale tracks too, where the samplers of vectors ignore it.
        key.rotation = Quat::Euler(key.value);
        if (key.time < 0 || key.time > length) {
            std::ostringstream m;
            m << "key time " << key.time << " is outside the state, which lasts " << length << " s";
            throw FieldError(kp, m.str());
        }
        // Equal times are allowed and make a jump: the value switches from one key to the next
        // with no blend.
        if (i > 0 && key.time < track.keys[i - 1].time) throw FieldError(kp, "key times must not go back");
    }
    // Must follow the loop, since the paths are worked out from the finished rotations.
    track.Prepare();
    return track;
}

}  // namespace

void FieldCodec<AnimationClip>::Load(AnimationClip& out, const nlohmann::json& j, LoadContext& ctx,
                                     const std::string& p) {
    if (!j.is_object()) ThrowExpected(p, "a state {\"name\", \"length\", \"loop\"?, \"tracks\"}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "name" && k != "length" && k != "loop" && k != "tracks")
            throw FieldError(p + "/" + k, "unknown state field \"" + k + "\"; fields: name, length, loop, tracks");
    }
    // Starts from the defaults, so an omitted "length" means 1 second and an omitted "loop" means
    // true, whatever `out` held before.
    out = AnimationClip{};
    const nlohmann::json* name = Member(j, "name");
    if (!name) throw FieldError(p, "a state needs a \"name\"");
    FieldCodec<std::string>::Load(out.name, *name, ctx, p + "/name");
    if (out.name.empty()) throw FieldError(p + "/name", "the state name is empty");
    out.hash = Animator::StringToHash(out.name);
    // Read before the tracks, because LoadTrack checks key times against it.
    if (const nlohmann::json* length = Member(j, "length")) {
        FieldCodec<float>::Load(out.length, *length, ctx, p + "/length");
        // Written as a negation so that NaN is refused as well.
        if (!(out.length > 0)) throw FieldError(p + "/length", "a state's length must be more than 0 seconds");
    }
    if (const nlohmann::json* loop = Member(j, "loop")) FieldCodec<bool>::Load(out.loop, *loop, ctx, p + "/loop");
    if (const nlohmann::json* tracks = Member(j, "tracks")) {
        if (!tracks->is_array()) ThrowExpected(p + "/tracks", "a list of tracks", *tracks);
        out.tracks.reserve(tracks->size());
        for (size_t i = 0; i < tracks->size(); ++i)
            out.tracks.push_back(LoadTrack((*tracks)[i], out.length, ctx, p + "/tracks/" + std::to_string(i)));
    }
}

void FieldCodec<std::vector<AnimationClip>>::Load(std::vector<AnimationClip>& out, const nlohmann::json& j,
                                                  LoadContext& ctx, const std::string& p) {
    if (!j.is_array()) ThrowExpected(p, "a list of states", j);
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string sp = p + "/" + std::to_string(i);
        FieldCodec<AnimationClip>::Load(out[i], j[i], ctx, sp);
        // Compares with every earlier state. Equal names have equal hashes, so the hash test
        // catches both cases and the names only choose the message. Clashes matter because lookup
        // by hash returns the first match.
        for (size_t k = 0; k < i; ++k)
            if (out[k].hash == out[i].hash)
                throw FieldError(sp + "/name", out[k].name == out[i].name
                                                   ? "state \"" + out[i].name + "\" is already defined"
                                                   : "state \"" + out[i].name + "\" has the same hash as \"" +
                                                         out[k].name + "\"; rename one");
    }
}

// The pointer refers into `states`, so adding states can invalidate it.
const AnimationClip* AnimationSet::Find(int hash) const {
    for (const AnimationClip& c : states)
        if (c.hash == hash) return &c;
    return nullptr;
}

const AnimationClip* AnimationSet::Find(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    // The name is compared as well, so another state with the same hash is not returned by
    // mistake.
    for (const AnimationClip& c : states)
        if (c.hash == hash && c.name == name) return &c;
    return nullptr;
}

AnimationClip& AnimationSet::AddState(std::string name, float length, bool loop) {
    AnimationClip& c = states.emplace_back();
    // The hash is taken before `name` is moved from on the next line. Unlike loading, this does
    // not check for a repeated name; a lookup would find the earlier state.
    c.hash = Animator::StringToHash(name);
    c.name = std::move(name);
    // Zero or negative lengths become 1 second, because clip time is wrapped and normalised by
    // dividing by the length.
    c.length = length > 0 ? length : 1.0f;
    c.loop = loop;
    return c;
}

}  // namespace engine
