#pragma once
// One animation state's motion: keyframed local rotations, positions and scales of named parts
// of a figure. Keys are applied on top of each part's rest pose (the pose it has when the
// animator binds to it): rotation rest * key, position rest + key, scale rest * key per axis.
// So a clip only describes how a part moves away from where the prefab put it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class AnimatedProperty : uint8_t { ROTATION, POSITION, SCALE };

struct AnimationKey {
    float time = 0;
    Vec3 value;     // Euler degrees for rotations, units for positions, factors for scales
    Quat rotation;  // `value` as a rotation, for rotation tracks
};

struct AnimationTrack {
    std::string part;  // name of a descendant of the animated object (depth-first first match)
    AnimatedProperty property = AnimatedProperty::ROTATION;
    std::vector<AnimationKey> keys;  // at least one, times ascending

    // Value at `time` (seconds into the clip), holding the first and last keys outside them.
    Vec3 SampleVector(float time) const;
    Quat SampleRotation(float time) const;

    // Works out the slerp of every pair of neighbouring rotation keys once, so sampling costs two
    // sines instead of an arc cosine and three. Content calls it after loading; keys changed
    // afterwards need another call. Samples are the same with or without it.
    void Prepare();

private:
    std::vector<SlerpPath> paths_;  // paths_[i] from keys[i] to keys[i + 1]; empty if unprepared
};

struct AnimationClip {
    std::string name;
    int hash = 0;  // Animator::StringToHash(name)
    float length = 1;  // seconds, > 0
    bool loop = true;  // a clip that does not loop holds its last pose
    std::vector<AnimationTrack> tracks;

    // Clip time for `seconds` since the state began: wrapped when looping, clamped otherwise.
    float ClipTime(float seconds) const;
};

}  // namespace engine
