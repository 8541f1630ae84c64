/*
 * Checks that preparing an AnimationTrack changes none of its sampled rotations. A track is built
 * for each case and copied, one copy is prepared, and both are sampled at the same times. The same
 * key is then appended to both and the comparison runs again, so the prepared copy also meets a
 * key its preparation never saw.
 */
#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

AnimationTrack RotationTrack(std::initializer_list<std::pair<float, Vec3>> keys) {
    AnimationTrack track;
    track.part = "Part";
    track.property = AnimatedProperty::ROTATION;
    for (auto [t, euler] : keys) track.keys.push_back({t, euler, Quat::Euler(euler)});
    return track;
}

void ExpectSameSamples(const AnimationTrack& a, const AnimationTrack& b, const char* what) {
    // The times run past both ends of the 0 to 1 range of the keys, so holding before the first
    // key and after the last is compared too.
    for (float t = -0.1f; t <= 1.1f; t += 0.01f) {
        Quat qa = a.SampleRotation(t), qb = b.SampleRotation(t);
        EXPECT_TRUE(qa == qb) << what << " at " << t;
    }
}

}  // namespace

// Preparing works the pairs out ahead; what a sample returns must not change, whatever the pair.
TEST(AnimationTrack, PreparedRotationsSampleExactlyAsUnprepared) {
    struct Case { const char* name; AnimationTrack track; };
    Case cases[] = {
        {"a swing and back", RotationTrack({{0, {0, 0, 0}}, {0.5f, {90, 0, 0}}, {1, {0, 0, 0}}})},
        {"equal keys", RotationTrack({{0, {10, 20, 30}}, {1, {10, 20, 30}}})},
        {"keys a hair apart", RotationTrack({{0, {0, 0, 0}}, {1, {0.5f, 0, 0}}})},
        {"the long way round", RotationTrack({{0, {0, 10, 0}}, {0.3f, {0, 350, 0}}, {1, {0, 200, 0}}})},
        {"a half turn", RotationTrack({{0, {0, 0, 0}}, {1, {0, 180, 0}}})},
        {"keys at one time", RotationTrack({{0, {0, 0, 0}}, {0.5f, {0, 40, 0}}, {0.5f, {0, -40, 0}}, {1, {0, 0, 0}}})},
        {"one key", RotationTrack({{0.2f, {5, 5, 5}}})},
    };
    for (Case& c : cases) {
        AnimationTrack prepared = c.track;
        prepared.Prepare();
        ExpectSameSamples(prepared, c.track, c.name);
        // Keys added after preparing are not lost: sampling falls back to working the pair out.
        prepared.keys.push_back({1.0f, {}, Quat::Euler(0, 0, 45)});
        // The expected values come from a copy that was never prepared, with the same key
        // appended.
        AnimationTrack grown = c.track;
        grown.keys.push_back({1.0f, {}, Quat::Euler(0, 0, 45)});
        ExpectSameSamples(prepared, grown, c.name);
    }
}
