/*
 * Plays AudioSource components in a test world and checks when they start, stop, loop, mute and
 * fade. AudioWorld adds an AudioSystem to the runtime, and each frame of the world moves the
 * playing sources on. Most tests run without a device and count frames, which shows that playback
 * keeps time in silence. The others open SDL's dummy driver and read the samples of the last mix,
 * or name a driver that does not exist to check the silent fallback.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

#include <cstdlib>

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A runtime with an audio system; silent unless a device is asked for.
struct AudioWorld {
    // The runtime gets a plain pointer to the audio system, so AudioWorld stays its owner.
    explicit AudioWorld(AudioOptions options = Silent()) : audio(options) { world.runtime.AddSystem(&audio); }
    static AudioOptions Silent() {
        AudioOptions o;
        o.openDevice = false;
        return o;
    }
    AudioSource& Source(AudioClip* clip, bool playOnAwake = false) {
        auto& s = world.Create("Speaker").AddComponent<AudioSource>();
        s.playOnAwake = playOnAwake;
        s.clip = clip;
        return s;
    }
    // Frames until the source stops, up to a limit.
    int FramesUntilStopped(AudioSource& s, int limit = 1000) {
        // The count includes the frame in which the source stops. A source still playing at the
        // limit gives -1, which matches no expected count.
        for (int i = 1; i <= limit; ++i) {
            world.Frame(kFrame);
            if (!s.IsPlaying()) return i;
        }
        return -1;
    }
    AudioSystem audio;  // outlives the runtime, which unloads the scene on destruction
    TestWorld world;
};

// 22050 samples at 44100 Hz last 0.5 s, and the constant level makes mixed values easy to predict.
AudioClip HalfSecond(float level = 0.5f) { return AudioClip(std::vector<float>(22050, level), 44100); }

}  // namespace

TEST(AudioSourceTest, PlaysForTheClipLengthOverPitchWithoutADevice) {
    struct Case {
        float pitch;
        int frames;  // 1/60 s frames until it stops
    };
    // The clip's 0.5 s are 30 frames at pitch 1; doubling the pitch halves that to 15 and halving
    // it gives 60.
    constexpr Case kCases[] = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}};
    AudioClip clip = HalfSecond();
    for (const Case& c : kCases) {
        AudioWorld w;
        AudioSource& s = w.Source(&clip);
        s.pitch = c.pitch;
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        EXPECT_EQ(w.FramesUntilStopped(s), c.frames) << "pitch " << c.pitch;
    }
}

TEST(AudioSourceTest, LoopsUntilStoppedAndPlayRestartsFromTheStart) {
    AudioClip clip = HalfSecond();
    AudioWorld w;
    AudioSource& s = w.Source(&clip);
    s.loop = true;
    s.Play();
    w.world.RunFrames(100, kFrame);
    EXPECT_TRUE(s.IsPlaying());
    // 100 frames are about 1.667 s, so the fourth pass through the 0.5 s clip has reached about
    // 0.167 s.
    EXPECT_NEAR(s.Time(), std::fmod(100 * kFrame, 0.5), 1e-3);

    // Calling Play on a source that is already playing goes back to the start.
    s.Play();
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
    w.world.Frame(kFrame);
    EXPECT_NEAR(s.Time(), kFrame, 1e-3);

    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    w.world.RunFrames(5, kFrame);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(AudioSourceTest, MutedSourceStillPlaysOut) {
    AudioClip clip = HalfSecond();
    AudioWorld w;
    AudioSource& s = w.Source(&clip);
    s.mute = true;
    s.Play();
    // Muting takes away the sound but not the time: it ends after the same 30 frames as an audible
    // source.
    EXPECT_EQ(w.FramesUntilStopped(s), 30);
}

TEST(AudioSourceTest, NoClipOrInactiveMeansNothingPlays) {
    AudioClip clip = HalfSecond();
    AudioWorld w;
    AudioSource& none = w.Source(nullptr);
    none.Play();
    EXPECT_FALSE(none.IsPlaying());

    AudioSource& s = w.Source(&clip);
    s.Play();
    s.Object().SetActive(false);
    EXPECT_FALSE(s.IsPlaying()) << "deactivating stops it";
    s.Play();
    EXPECT_FALSE(s.IsPlaying()) << "an inactive source cannot start";
}

TEST(AudioSourceTest, PlayOnAwakePlaysWheneverEnabled) {
    AudioClip clip = HalfSecond();
    AudioWorld w;
    SceneObject& o = w.world.Create("Speaker");
    // The object is inactive before the source is added, so the clip can be assigned before
    // activation starts it. playOnAwake is not set here, so the test relies on it being on by
    // default.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = &clip;
    EXPECT_FALSE(s.IsPlaying());
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    s.SetEnabled(true);
    EXPECT_TRUE(s.IsPlaying());
}

TEST(AudioSourceTest, DummyDeviceMixesVolumeAndMute) {
    // The driver must be chosen before the audio system is built, because SDL reads this variable
    // when its audio starts. The setting outlasts the test, which is why each test that opens a
    // device sets it again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioWorld w(AudioOptions{});
    ASSERT_TRUE(w.audio.HasDevice()) << w.audio.DeviceError();
    AudioClip clip = HalfSecond(0.5f);
    AudioSource& a = w.Source(&clip);
    AudioSource& b = w.Source(&clip);
    AudioSource& muted = w.Source(&clip);
    a.volume = 0.5f;
    b.volume = 0.25f;
    muted.mute = true;
    a.Play();
    b.Play();
    muted.Play();
    w.world.Frame(kFrame);
    const std::vector<float>& mix = w.audio.LastMix();
    // 44100 / 60 is 735 frames, with two floats in each.
    ASSERT_EQ(mix.size(), 2u * 735u) << "one 1/60 s frame at 44.1 kHz, stereo";
    // 0.5 * 0.5 from a plus 0.5 * 0.25 from b; the muted source adds nothing.
    EXPECT_FLOAT_EQ(mix[0], 0.375f);
    EXPECT_FLOAT_EQ(mix[mix.size() - 1], 0.375f);

    a.Stop();
    b.Stop();
    w.world.Frame(kFrame);
    // The muted source is still playing, so this also shows that it leaves the mix at zero on its
    // own.
    EXPECT_FLOAT_EQ(w.audio.LastMix()[100], 0.0f);
    EXPECT_TRUE(muted.IsPlaying());
}

TEST(AudioSourceTest, NoAudioDriverRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioWorld w(AudioOptions{});
    // Failing to open a device is not fatal: the error is kept as text, sources still run for
    // their normal length and no mix is produced.
    EXPECT_FALSE(w.audio.HasDevice());
    EXPECT_FALSE(w.audio.DeviceError().empty());
    AudioClip clip = HalfSecond();
    AudioSource& s = w.Source(&clip);
    s.Play();
    EXPECT_EQ(w.FramesUntilStopped(s), 30);
    EXPECT_TRUE(w.audio.LastMix().empty());
}

TEST(AudioSourceTest, FadeOutLowersTheSoundWithoutAStepThenStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioWorld w(AudioOptions{});
    ASSERT_TRUE(w.audio.HasDevice()) << w.audio.DeviceError();
    AudioClip clip(std::vector<float>(44100 * 2, 0.5f), 44100);
    AudioSource& s = w.Source(&clip);
    s.loop = true;
    s.Play();
    w.world.Frame(kFrame);
    s.FadeOut(0.1f);
    // Carried from one mix to the next, so a step at the boundary between two frames is caught as
    // well as one inside a frame.
    float last = 0.5f;
    int frames = 0;
    // The frame limit ends the loop if the fade never stops the source.
    while (s.IsPlaying() && frames < 60) {
        w.world.Frame(kFrame);
        ++frames;
        const std::vector<float>& mix = w.audio.LastMix();
        // Sample to sample the level never jumps: a step would be heard as a click.
        for (size_t i = 0; i < mix.size(); i += 2) {
            EXPECT_LE(mix[i], last + 1e-6f);
            // A fade from 0.5 over 0.1 s is spread over 4410 samples, about 0.000113 for each. The
            // level may fall by that much between samples, plus a little for rounding.
            EXPECT_GE(mix[i], last - 0.5f / (0.1f * 44100) - 1e-5f);
            last = mix[i];
        }
    }
    EXPECT_EQ(frames, 6) << "0.1 s of 1/60 s frames";
    EXPECT_NEAR(last, 0.0f, 0.01f);
    EXPECT_FALSE(s.IsPlaying());

    s.Play();
    w.world.Frame(kFrame);
    EXPECT_FLOAT_EQ(w.audio.LastMix()[0], 0.5f) << "playing again starts at full volume";
}

TEST(AudioSourceTest, FadeOutRunsOutInTimeWithoutADevice) {
    AudioWorld w;
    AudioClip clip = HalfSecond();
    AudioSource& s = w.Source(&clip);
    // With looping on, the clip would never end by itself, so the stop after 15 frames (0.25 s)
    // can only come from the fade.
    s.loop = true;
    s.Play();
    s.FadeOut(0.25f);
    EXPECT_TRUE(s.IsFading());
    EXPECT_EQ(w.FramesUntilStopped(s), 15);
    s.FadeOut(1.0f);  // nothing playing: nothing to fade
    EXPECT_FALSE(s.IsFading());
}
