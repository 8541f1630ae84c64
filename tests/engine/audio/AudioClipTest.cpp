/*
 * Covers where audio clips come from: WAV files on disk and sounds made by Synth. The fixture sets
 * up a temporary content root, and clips are loaded through the AssetDatabase by a path without
 * extension, where "sounds/synth/" followed by a name selects a synthesised sound. Decoding is
 * checked sample by sample and bad paths by their error text. The synthesised sounds are split by
 * IsLoop into loops and one-shots, which have different limits on length and loudness.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/Synth.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A 16-bit PCM WAV file, written by hand so the test needs no binary fixture.
void WriteWav(const std::string& file, int channels, int rate, const std::vector<std::int16_t>& samples) {
    // Binary mode keeps bytes that look like line ends from being translated on some platforms.
    std::ofstream out(file, std::ios::binary);
    // The bytes go out in the machine's own order, which agrees with the little-endian WAV format
    // on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: of the 44 bytes before the samples, 36
    // are counted.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk has 16 bytes of fields, and the 1 that follows marks plain PCM.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame. Stereo at 22050 Hz gives 88200 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("audio-clip-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "sounds");
        ContentPaths::SetRoot(root.string());
        // A content tree of its own: nothing loaded from another test's may answer.
        engine::AssetDatabase::Instance().Relaunch();
        RegisterAudioComponents(ComponentRegistry::Instance());
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

}  // namespace

TEST_F(AudioClipTest, StereoWavIsMixedDownToMono) {
    // Six values in two channels make three frames. 16-bit values are scaled by 32768, so the
    // first frame is 0.5 and 0, which averages to 0.25; the second is -0.5 in both channels and
    // stays -0.5.
    WriteWav((root / "sounds/beep.wav").string(), 2, 22050, {16384, 0, -16384, -16384, 8192, 8192});
    AudioClip& clip = AssetDatabase::Instance().Load<AudioClip>("sounds/beep");
    EXPECT_EQ(clip.Frequency(), 22050);
    ASSERT_EQ(clip.SampleCount(), 3);
    EXPECT_NEAR(clip.Samples()[0], 0.25f, 1e-3f);
    EXPECT_NEAR(clip.Samples()[1], -0.5f, 1e-3f);
    EXPECT_NEAR(clip.Samples()[2], 0.25f, 1e-3f);
}

TEST_F(AudioClipTest, BadSoundPathsSayWhatAndWhere) {
    {
        // The inner block closes the stream, so the text is on disk before the load below.
        std::ofstream junk(root / "sounds/junk.wav");
        junk << "not a wav";
    }
    struct Case {
        const char* path;
        const char* inMessage;
    };
    const Case kCases[] = {{"sounds/missing", "content/sounds/missing.wav: no such sound file"},
                           {"sounds/junk", "content/sounds/junk.wav: not a WAV file"},
                           {"sounds/synth/burp", "unknown synthesised sound \"burp\"; expected one of"}};
    for (const Case& c : kCases) {
        try {
            AssetDatabase::Instance().Load<AudioClip>(c.path);
            // Reached only if the load did not throw; without it a bad path that loads would pass
            // unnoticed.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
    }
}

// The background loops: long, quiet, and exactly as long as their bars so that they loop in time.
static bool IsLoop(const std::string& name) { return name == "music" || name.rfind("ambience", 0) == 0; }

TEST_F(AudioClipTest, EveryLoopLastsItsBarsAndWrapsWithoutAClick) {
    int loops = 0;
    for (const std::string& name : Synth::Names()) {
        if (!IsLoop(name)) continue;
        ++loops;
        AudioClip& clip = AssetDatabase::Instance().Load<AudioClip>("sounds/synth/" + name);
        // The music lasts 32 * 60 / 112, about 17.14 s; the ambiences last 8 s.
        float expected = name == "music" ? 32 * 60.0f / 112.0f : 8.0f;
        // Two samples of slack allow for the length being a whole number of samples.
        EXPECT_NEAR(clip.Length(), expected, 2.0f / clip.Frequency()) << name;
        float peak = 0;
        for (float s : clip.Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.01f) << name;
        EXPECT_LE(peak, 0.6f) << name << " drowns the game's own sounds";
        // When a clip loops, its first sample follows its last, so a gap between the two would be
        // heard as a jump.
        EXPECT_LT(std::fabs(clip.Samples().back() - clip.Samples().front()), 0.02f) << name << " clicks at the wrap";
    }
    // Names that are not loops are skipped, so without this count the test would pass even if no
    // loop were found.
    EXPECT_GE(loops, 2) << "a music loop and at least one ambience";
}

TEST_F(AudioClipTest, EverySynthNameMakesAnAudibleBoundedSound) {
    for (const std::string& name : Synth::Names()) {
        if (IsLoop(name)) continue;
        AudioClip& clip = AssetDatabase::Instance().Load<AudioClip>("sounds/synth/" + name);
        EXPECT_GT(clip.Length(), 0.02f) << name;
        EXPECT_LT(clip.Length(), 2.0f) << name;
        float peak = 0;
        for (float s : clip.Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // A one-shot is followed by silence, so it has to have died away by its last sample.
        EXPECT_LT(std::fabs(clip.Samples().back()), 0.01f) << name << " ends without a click";
    }
}

TEST(SynthTest, RenderIsDeterministicAndGlides) {
    SynthNote tone;
    tone.length = 0.5f;
    tone.fromHz = 100;
    tone.toHz = 400;
    // With no attack or release the note is not faded at its ends, which leaves the glide as the
    // thing being measured.
    tone.attack = tone.release = 0;
    std::vector<float> a = Synth::Render(std::span(&tone, 1), 8000);
    // Rendering the same note again must give equal samples, compared without a tolerance.
    EXPECT_EQ(a, Synth::Render(std::span(&tone, 1), 8000));
    // Upward zero crossings: the second half (200-400 Hz) has about twice the first's.
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        // The comparison adds 1 or 0. Counting a sample of exactly 0 as positive means that a
        // crossing which lands on it is counted once.
        for (size_t i = from + 1; i < to; ++i) n += a[i - 1] < 0 && a[i] >= 0;
        return n;
    };
    const size_t half = a.size() / 2;
    // The counts are whole numbers cut off at the midpoint, so the ratio is allowed some room
    // around 2.
    EXPECT_NEAR(static_cast<float>(crossings(half, a.size())) / crossings(0, half), 2.0f, 0.25f);
}
