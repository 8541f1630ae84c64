#pragma once
// The animation states of one kind of figure, as content:
//
//   { "type": "AnimationSet",
//     "states": [
//       { "name": "Running", "length": 0.5, "loop": true,
//         "tracks": [ { "part": "LegL", "property": "rotation",
//                       "keys": [[0, 35, 0, 0], [0.25, -35, 0, 0], [0.5, 35, 0, 0]] } ] } ] }
//
// A key is [time, x, y, z]; "property" is "rotation" (Euler degrees), "position" or "scale".
// "loop" defaults to true. Loading rejects an empty or repeated state name, a length that is not
// positive, an unknown property, a track without keys and keys out of order or outside the
// clip, each with the file and position.

#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"

namespace engine {

class AnimationSet : public Asset {
public:
    std::vector<AnimationClip> states;

    const AnimationClip* Find(int hash) const;
    const AnimationClip* Find(std::string_view name) const;
    // For sets made in code; returns the new clip (valid until the next AddState).
    AnimationClip& AddState(std::string name, float length, bool loop = true);
};

template <>
struct FieldCodec<AnimationClip> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "animation state"; }
    static void Load(AnimationClip& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

// Loads the list and checks that no two states share a name (or a hash).
template <>
struct FieldCodec<std::vector<AnimationClip>> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "list of animation states"; }
    static void Load(std::vector<AnimationClip>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

}  // namespace engine
