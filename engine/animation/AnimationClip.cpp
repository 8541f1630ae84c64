/*
 * Samples keyframed tracks: ClipTime turns a state's running time into clip time, and the samplers
 * find the segment around it and blend its two keys. Tracks need at least one key, in ascending
 * time.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

namespace engine {

namespace {

// Index of the key that starts the segment holding `time`; keys.size() - 1 past the end.
size_t SegmentStart(const std::vector<AnimationKey>& keys, float time) {
    // With keys at 0, 0.25 and 0.5, time 0.3 moves lo to 1 and stops; the fraction is then 0.05 /
    // 0.25 = 0.2.
    size_t lo = 0, hi = keys.size() - 1;
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= time) lo = mid;
        else hi = mid;
    }
    return time >= keys.back().time ? keys.size() - 1 : lo;
}

float SegmentFraction(const AnimationKey& a, const AnimationKey& b, float time) {
    float span = b.time - a.time;
    // Two keys at the same time would divide by zero; the later one wins.
    return span > 0 ? Clamp01((time - a.time) / span) : 1.0f;
}

}  // namespace

Vec3 AnimationTrack::SampleVector(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    size_t i = SegmentStart(keys, time);
    if (i + 1 >= keys.size()) return keys.back().value;
    return Vec3::Lerp(keys[i].value, keys[i + 1].value, SegmentFraction(keys[i], keys[i + 1], time));
}

Quat AnimationTrack::SampleRotation(float time) const {
    if (time <= keys.front().time) return keys.front().rotation;
    size_t i = SegmentStart(keys, time);
    if (i + 1 >= keys.size()) return keys.back().rotation;
    float f = SegmentFraction(keys[i], keys[i + 1], time);
    // Only the count is compared, so editing keys without adding or removing any leaves stale
    // paths in use until Prepare runs again.
    if (paths_.size() + 1 == keys.size()) return paths_[i].At(f);
    return Quat::Slerp(keys[i].rotation, keys[i + 1].rotation, f);
}

void AnimationTrack::Prepare() {
    paths_.clear();
    if (property != AnimatedProperty::ROTATION) return;
    for (size_t i = 0; i + 1 < keys.size(); ++i) paths_.push_back(SlerpPath::Between(keys[i].rotation, keys[i + 1].rotation));
}

float AnimationClip::ClipTime(float seconds) const {
    if (seconds <= 0) return 0;
    if (!loop) return seconds < length ? seconds : length;
    float t = std::fmod(seconds, length);
    return t < 0 ? t + length : t;
}

}  // namespace engine
