/*
 * Exercises AudioMixer::Advance and Limit directly on small clips, with no device or scene.
 * Advance moves a voice through a clip and adds what it reads to an interleaved stereo buffer, or
 * only moves it when the buffer is null. The position and the playing flag live in the AudioVoice,
 * so successive calls continue where the last one stopped. Limit is run on the finished sum.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <vector>

using namespace engine;

namespace {

// A ramp 0, 1, 2, ... scaled down so every sample tells where it was read.
AudioClip Ramp(int count, int frequency) {
    std::vector<float> s(static_cast<size_t>(count));
    // Sample i holds i / 100, so an output value shows the clip position it was read from,
    // fractions included.
    for (int i = 0; i < count; ++i) s[static_cast<size_t>(i)] = i / 100.0f;
    return AudioClip(std::move(s), frequency);
}

}  // namespace

TEST(AudioMixerTest, ReadsTheClipAtItsRateTimesPitchIntoBothChannels) {
    struct Case {
        int clipRate, outRate;
        float pitch;
        float secondSample;  // second output frame, in ramp steps
    };
    // The step per output frame is clip rate / output rate * pitch. For 100 to 200 Hz at pitch 1
    // that is 0.5, and for 200 to 100 Hz at pitch 0.5 it is 1.
    constexpr Case kCases[] = {{100, 100, 1.0f, 1.0f}, {100, 100, 2.0f, 2.0f}, {100, 200, 1.0f, 0.5f},
                               {200, 100, 0.5f, 1.0f}};
    for (const Case& c : kCases) {
        AudioClip clip = Ramp(50, c.clipRate);
        AudioVoice voice{0, true};
        std::vector<float> out(8, 0.0f);
        AudioMixer::Advance(clip, voice, 0.5f, c.pitch, false, 4, c.outRate, out.data());
        EXPECT_FLOAT_EQ(out[0], 0.0f);
        // Index 2 is the left channel of the second frame. At a step of 0.5 it lies midway between
        // ramp values 0 and 0.01, so 0.005 is read and the volume of 0.5 makes it 0.0025.
        EXPECT_NEAR(out[2], c.secondSample / 100.0f * 0.5f, 1e-6f) << c.clipRate << "->" << c.outRate << " x" << c.pitch;
        EXPECT_FLOAT_EQ(out[2], out[3]) << "both channels";
    }
}

TEST(AudioMixerTest, AddsToWhatIsAlreadyMixed) {
    AudioClip clip(std::vector<float>(10, 0.25f), 100);
    AudioVoice a{0, true}, b{0, true};
    std::vector<float> out(4, 0.0f);
    AudioMixer::Advance(clip, a, 1.0f, 1.0f, false, 2, 100, out.data());
    AudioMixer::Advance(clip, b, 2.0f, 1.0f, false, 2, 100, out.data());
    // 0.25 at volume 1 plus 0.25 at volume 2; a volume above 1 amplifies.
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    // Limit takes a count of floats, not of stereo frames. Values already between -1 and 1 pass
    // through unchanged.
    AudioMixer::Limit(out.data(), 4);
    EXPECT_FLOAT_EQ(out[1], 0.75f);
    out[0] = 1.7f;
    out[1] = -3.0f;
    AudioMixer::Limit(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(AudioMixerTest, StopsAtTheEndOrWrapsWhenLooping) {
    AudioClip clip(std::vector<float>(4, 0.5f), 100);
    std::vector<float> out(20, 0.0f);
    AudioVoice once{0, true};
    AudioMixer::Advance(clip, once, 1.0f, 1.0f, false, 10, 100, out.data());
    EXPECT_FALSE(once.playing);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.5f) << "the last sample of the clip is played";
    EXPECT_FLOAT_EQ(out[2 * 4], 0.0f) << "nothing after the end";

    std::fill(out.begin(), out.end(), 0.0f);
    AudioVoice looping{0, true};
    AudioMixer::Advance(clip, looping, 1.0f, 1.0f, true, 10, 100, out.data());
    EXPECT_TRUE(looping.playing);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.5f);
    // Ten frames through a clip of four samples wrap twice and end at position 2.
    EXPECT_DOUBLE_EQ(looping.position, 2.0);
}

TEST(AudioMixerTest, SilentAdvanceMovesLikeMixing) {
    // Three calls of 100 frames at pitch 1.5 cover 450 samples, just over the clip's 441. The
    // voice therefore reaches the end in the last call, and stops or wraps there depending on
    // loop.
    AudioClip clip(std::vector<float>(441, 0.1f), 44100);
    std::vector<float> out(2 * 300, 0.0f);
    for (bool loop : {false, true}) {
        AudioVoice mixed{0, true}, silent{0, true};
        for (int i = 0; i < 3; ++i) {
            AudioMixer::Advance(clip, mixed, 1.0f, 1.5f, loop, 100, 44100, out.data());
            AudioMixer::Advance(clip, silent, 1.0f, 1.5f, loop, 100, 44100, nullptr);
        }
        EXPECT_EQ(mixed.playing, silent.playing) << "loop " << loop;
        // The position is compared only for looping voices; one that has run out has nothing left
        // to read.
        if (loop) {
            EXPECT_NEAR(mixed.position, silent.position, 1e-6);
        }
    }
}

TEST(AudioMixerTest, ZeroPitchHoldsAndEmptyClipStops) {
    AudioClip clip(std::vector<float>(4, 0.5f), 100);
    AudioVoice held{1, true};
    AudioMixer::Advance(clip, held, 1.0f, 0.0f, false, 1000, 100, nullptr);
    EXPECT_TRUE(held.playing);
    EXPECT_DOUBLE_EQ(held.position, 1.0);

    AudioClip empty({}, 100);
    AudioVoice voice{0, true};
    // Looping is on, yet the voice must stop: a clip of no samples has nowhere to wrap to.
    AudioMixer::Advance(empty, voice, 1.0f, 1.0f, true, 10, 100, nullptr);
    EXPECT_FALSE(voice.playing);
}
