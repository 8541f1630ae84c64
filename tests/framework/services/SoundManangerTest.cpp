// The scene's sound player: entries found by exact name, first match first, each on a source of
// its own; loops, restarts, unclamped pitch and volume, mute through the stored setting.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "framework/services/PlaySoundAction.h"
#include "framework/services/SetSoundActiveAction.h"
#include "framework/services/SoundMananger.h"
#include "framework/services/StopSoundAction.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;
using engine::AudioClip;
using engine::AudioSource;

namespace {

// A second of a constant level, so any unmuted playing source makes the mix non-zero.
AudioClip OneSecond(float level) { return AudioClip(std::vector<float>(44100, level), 44100); }

// Adds an audio system to the scene fixture's runtime, so running frames moves the sources along
// and produces a mix to inspect.
class SoundManangerTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        // A device that plays to nowhere, so the mix can be inspected.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Has to come after the driver variable is set, because SDL chooses its driver when audio
        // is initialised. Holding the system in an optional is what allows this late construction.
        audio.emplace(engine::AudioOptions{});
        runtime.AddSystem(&*audio);
    }

    // A scene with one manager holding `entries` (and the action components), built as a scene
    // file would be, so the manager runs its creation after its list is set.
    SoundMananger& Build(std::vector<Sound> entries) {
        LoadBuilt([entries](engine::Scene& scene) {
            auto& o = scene.CreateObject("Sounds");
            o.AddComponent<SoundMananger>().sounds = entries;
            o.AddComponent<PlaySoundAction>();
            o.AddComponent<StopSoundAction>();
            o.AddComponent<SetSoundActiveAction>();
        });
        // The manager belongs to the loaded scene, so the reference is good only until the next
        // load.
        return *Find<SoundMananger>();
    }
    // Two entries share the name "Pop" and a third differs from it only in case, so the index that
    // plays tells a first match (0) from a later one (1) and from a case-blind one (2).
    SoundMananger& BuildFourEntries() {
        return Build({{"Pop", &a, 1, 1}, {"Pop", &b, 1, 1}, {"pop", &c, 1, 1}, {"Coin", &d, 1, 1}});
    }
    // Indices of the entries whose source is playing.
    static std::vector<int> Playing(const SoundMananger& m) {
        std::vector<int> out;
        // Follows each source pointer unchecked, so the entries must have been created. Indices
        // come out in ascending order and can be compared directly with a literal list.
        for (size_t i = 0; i < m.sounds.size(); ++i)
            if (m.sounds[i].source->IsPlaying()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Ends playback only. The loop flag outlives a stop, so a test that has used PlayLoop must
    // clear it separately.
    static void StopAll(SoundMananger& m) {
        for (Sound& s : m.sounds) s.source->Stop();
    }
    // The timing tests rely on thirty default frames adding up to half a second.
    void RunHalfSecond() { Frame(30); }
    bool MixIsSilent() const {
        for (float v : audio->LastMix())
            if (v != 0) return false;
        // An empty mix counts as not silent, so a mix that was never produced cannot satisfy a
        // muting check.
        return !audio->LastMix().empty();
    }

    // The entries hold bare pointers to these clips, so they must outlive playback. Being declared
    // before the audio system, they are destroyed after it.
    AudioClip a = OneSecond(0.1f), b = OneSecond(0.2f), c = OneSecond(0.3f), d = OneSecond(0.4f);
    std::optional<engine::AudioSystem> audio;
};

}  // namespace

TEST_F(SoundManangerTest, EachEntryGetsASourceOfItsOwnSetFromTheEntryAndUnmuted) {
    // Stored before the scene is built, so a manager that applied the setting on creation would
    // leave its sources muted and fail the check below.
    Store().SetInt("_MUTED_", 1);
    SoundMananger& m = Build({{"Pop", &a, 0.25f, 0.5f}, {"Coin", &b, 0.75f, 2.0f}, {"Silent", nullptr, 1, 1}});
    std::vector<AudioSource*> sources = m.Object().GetComponents<AudioSource>();
    // Even the entry with no clip gets a source, hence three. The loop below uses one index for
    // both lists, so a mismatch has to end the test here.
    ASSERT_EQ(sources.size(), 3u);
    for (size_t i = 0; i < sources.size(); ++i) {
        const Sound& s = m.sounds[i];
        EXPECT_EQ(s.source, sources[i]) << "entry " << i;
        EXPECT_EQ(s.source->clip, s.clip);
        EXPECT_EQ(s.source->volume, s.volume);
        EXPECT_EQ(s.source->pitch, s.pitch);
        EXPECT_FALSE(s.source->loop);
        EXPECT_FALSE(s.source->mute) << "the stored mute flag is not applied to a new scene's sources";
    }
    // Gives anything that would start by itself a frame in which to do so.
    Frame();
    EXPECT_TRUE(Playing(m).empty()) << "nothing plays until asked";
}

TEST_F(SoundManangerTest, ACloneBuildsSourcesOfItsOwnAndNeverPlaysTheOriginals) {
    SoundMananger& m = Build({{"Pop", &a, 1, 1}, {"Coin", &b, 1, 1}});
    // Cloning under an inactive parent postpones the copy's creation, which opens a window where
    // its entries exist but its sources do not.
    engine::SceneObject& shelf = ActiveScene().CreateObject("Shelf");
    shelf.SetActive(false);
    auto* copy = ActiveScene().Instantiate(m.Object(), &shelf.GetTransform()).GetComponent<SoundMananger>();
    ASSERT_EQ(copy->sounds.size(), 2u);
    for (const Sound& s : copy->sounds) EXPECT_EQ(s.source, nullptr) << "not created yet: " << s.name;
    // The name matches an entry whose source is still null, so the call must neither follow that
    // pointer nor reach the original's source.
    copy->Play("Pop");
    EXPECT_TRUE(Playing(m).empty()) << "an uncreated clone played the original's source";

    // Activating the parent runs the postponed creation. The new sources must sit on the copy's
    // own object and differ from the original's.
    shelf.SetActive(true);
    for (size_t i = 0; i < copy->sounds.size(); ++i) {
        ASSERT_NE(copy->sounds[i].source, nullptr);
        EXPECT_NE(copy->sounds[i].source, m.sounds[i].source);
        EXPECT_EQ(&copy->sounds[i].source->Object(), &copy->Object());
    }
}

TEST_F(SoundManangerTest, ANameActsOnTheFirstEntryWithExactlyThatName) {
    struct Case {
        const char* name;
        int entry;  // -1: none
    };
    // The near misses differ from a real name by case or by one trailing space, so trimming or
    // case folding in the lookup would show up as an unexpected entry playing.
    constexpr Case kCases[] = {{"Pop", 0}, {"pop", 2}, {"Coin", 3}, {"POP", -1}, {"Pop ", -1}, {"Missing", -1}, {"", -1}};
    SoundMananger& m = BuildFourEntries();
    auto& play = *Find<PlaySoundAction>();
    auto& stop = *Find<StopSoundAction>();
    const std::vector<int> none;
    for (const Case& c : kCases) {
        std::vector<int> expected = c.entry < 0 ? none : std::vector<int>{c.entry};
        // Starting each check from silence makes the playing list show the effect of the one call
        // under test.
        StopAll(m);
        m.Play(c.name);
        EXPECT_EQ(Playing(m), expected) << "Play " << c.name;

        StopAll(m);
        m.PlaySound(c.name);
        EXPECT_EQ(Playing(m), expected) << "PlaySound " << c.name;

        StopAll(m);
        play.soundName = c.name;
        play.Execute();
        EXPECT_EQ(Playing(m), expected) << "PlaySoundAction " << c.name;

        // Stopping is tested the other way round: everything plays, and only the matched entry may
        // fall silent. For "Pop" that leaves 1, 2 and 3, so the second "Pop" must play on.
        for (Sound& s : m.sounds) s.source->Play();
        stop.soundName = c.name;
        stop.Execute();
        std::vector<int> rest;
        for (int i = 0; i < 4; ++i)
            if (i != c.entry) rest.push_back(i);
        EXPECT_EQ(Playing(m), rest) << "StopSoundAction " << c.name;

        StopAll(m);
        // This overload writes its pitch and volume back into the entry as well as onto the
        // source. The loop below checks that the other entries keep their 1.
        m.Play(c.name, 1.5f, 0.5f);
        EXPECT_EQ(Playing(m), expected) << "Play with pitch and volume " << c.name;
        for (int i = 0; i < 4; ++i) {
            bool changed = i == c.entry;
            EXPECT_EQ(m.sounds[i].pitch, changed ? 1.5f : 1.0f) << c.name << " entry " << i;
            EXPECT_EQ(m.sounds[i].source->volume, changed ? 0.5f : 1.0f) << c.name << " entry " << i;
            // The same manager serves all the cases, so the changed values are put back; otherwise
            // entry 0 would still hold 1.5 when the next name expects 1.
            m.sounds[i].pitch = m.sounds[i].volume = m.sounds[i].source->pitch = m.sounds[i].source->volume = 1;
        }

        StopAll(m);
        // Returns the address of the entry inside the manager's own list, or null when no name
        // matches, so the result can be compared with an element of that list.
        Sound* looped = m.PlayLoop(c.name, 1, 1);
        EXPECT_EQ(looped, c.entry < 0 ? nullptr : &m.sounds[c.entry]) << "PlayLoop " << c.name;
        EXPECT_EQ(Playing(m), expected) << "PlayLoop " << c.name;
        // A loop flag left on would carry into the next case, where the plain Play calls are meant
        // to start one-shots.
        for (Sound& s : m.sounds) s.source->loop = false;
    }
}

TEST_F(SoundManangerTest, PlayRestartsAPlayingEntryAndAOneShotEndsWithItsClip) {
    SoundMananger& m = BuildFourEntries();
    AudioSource& pop = *m.sounds[0].source;
    m.Play("Pop");
    RunHalfSecond();
    // The tolerance is a little more than one frame of about 0.017 seconds.
    EXPECT_NEAR(pop.Time(), 0.5f, 0.02f);
    m.Play("Pop");
    EXPECT_TRUE(pop.IsPlaying());
    // No frame runs between the second Play and this check, so the position must be exactly zero;
    // a Play that ignored a running source would still read about 0.5.
    EXPECT_EQ(pop.Time(), 0.0f) << "restarted from the beginning, not overlapped";
    RunHalfSecond();
    RunHalfSecond();
    // Two half seconds reach the very end of the one-second clip, and the extra frames step clear
    // of that boundary.
    Frame(2);
    EXPECT_FALSE(pop.IsPlaying()) << "a one-second clip is over a second later";
}

TEST_F(SoundManangerTest, PlayLoopKeepsARunningLoopGoingWithItsNewPitchAndVolume) {
    SoundMananger& m = BuildFourEntries();
    AudioSource& coin = *m.sounds[3].source;
    m.PlayLoop("Coin", 1, 1);
    EXPECT_TRUE(coin.loop);
    RunHalfSecond();
    float before = coin.Time();
    m.PlayLoop("Coin", 0.5f, 0.3f);
    // Exact equality works because no frame has run since the position was taken; a restart would
    // have put it back to zero.
    EXPECT_EQ(coin.Time(), before) << "a running loop is not restarted";
    EXPECT_EQ(coin.pitch, 0.5f);
    EXPECT_EQ(coin.volume, 0.3f);
    EXPECT_EQ(m.sounds[3].pitch, 0.5f);
    EXPECT_EQ(m.sounds[3].volume, 0.3f);
    // Three seconds at half pitch cover about 1.5 seconds of sound, and the loop was already near
    // 0.5, so a one-shot would have run off the end of its one-second clip.
    for (int i = 0; i < 6; ++i) RunHalfSecond();
    EXPECT_TRUE(coin.IsPlaying()) << "still looping well past the clip's length";

    m.Stop("Coin");
    EXPECT_FALSE(coin.IsPlaying());
    // A plain Play does not clear the loop flag that PlayLoop set, so the source is still going
    // after three more seconds.
    m.Play("Coin");
    for (int i = 0; i < 6; ++i) RunHalfSecond();
    EXPECT_TRUE(coin.IsPlaying()) << "the source stays looping after a Stop, so a later Play loops too";
}

TEST_F(SoundManangerTest, PitchAndVolumeAreStoredAndAppliedUnclamped) {
    SoundMananger& m = BuildFourEntries();
    // Two different values, both above 1, show that neither is capped and that pitch and volume
    // are not swapped.
    m.Play("Pop", 5, 2);
    EXPECT_EQ(m.sounds[0].pitch, 5.0f);
    EXPECT_EQ(m.sounds[0].volume, 2.0f);
    EXPECT_EQ(m.sounds[0].source->pitch, 5.0f);
    EXPECT_EQ(m.sounds[0].source->volume, 2.0f);
    // A negative pitch reaches the source unchanged, just as the large volume does.
    m.PlayLoop("pop", -1, 7);
    EXPECT_EQ(m.sounds[2].source->pitch, -1.0f);
    EXPECT_EQ(m.sounds[2].source->volume, 7.0f);
}

TEST_F(SoundManangerTest, MutingSilencesEverySourceAndStoresTheSetting) {
    // The mix checks mean something only with an open device, so a failure to open one ends the
    // test here with its own message.
    ASSERT_TRUE(audio->HasDevice()) << audio->DeviceError();
    SoundMananger& m = BuildFourEntries();
    auto& toggle = *Find<SetSoundActiveAction>();
    m.Play("Pop");
    m.PlayLoop("Coin", 1, 1);
    // The mix is read as of the last frame, so a frame has to run after each change before the
    // silence check.
    Frame();
    EXPECT_FALSE(MixIsSilent());

    // The argument is the mute state: true silences the sources and stores 1, false lets them
    // sound again and stores 0.
    toggle.Execute(true);
    for (const Sound& s : m.sounds) EXPECT_TRUE(s.source->mute);
    EXPECT_EQ(Store().GetInt("_MUTED_"), 1);
    Frame();
    EXPECT_TRUE(MixIsSilent());
    // Only a few frames have passed, so the one-second "Pop" has not ended by itself and must
    // still be listed beside the loop.
    EXPECT_EQ(Playing(m), (std::vector<int>{0, 3})) << "muted sources play on in silence";

    toggle.Execute(false);
    for (const Sound& s : m.sounds) EXPECT_FALSE(s.source->mute);
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().GetInt("_MUTED_", 7), 0);
    Frame();
    EXPECT_FALSE(MixIsSilent());

    m.Mute();
    EXPECT_EQ(Store().GetInt("_MUTED_"), 1);
    m.Unmute();
    EXPECT_EQ(Store().GetInt("_MUTED_", 7), 0);
}

TEST_F(SoundManangerTest, ActionsInASceneWithoutAManagerDoNothing) {
    LoadBuilt([](engine::Scene& scene) {
        auto& o = scene.CreateObject("Button");
        o.AddComponent<PlaySoundAction>().soundName = "Pop";
        o.AddComponent<StopSoundAction>().soundName = "Pop";
        o.AddComponent<SetSoundActiveAction>();
    });
    Find<PlaySoundAction>()->Execute();
    Find<StopSoundAction>()->Execute();
    // Muting would store the setting, so the key's absence below shows that the action gives up
    // before writing when no manager is found.
    Find<SetSoundActiveAction>()->Execute(true);
    EXPECT_FALSE(Store().HasKey("_MUTED_"));
}

TEST_F(SoundManangerTest, ASceneFileSetsTheEntriesWithSynthesisedClips) {
    LoadBuilt([](engine::Scene& scene) {
        // The first entry gives volume and pitch different values to catch a mix-up between them;
        // the second leaves both out to show the defaults.
        engine::SceneFile::LoadSceneText(R"({"objects": [{"name": "Sounds", "components": [
            {"type": "SoundMananger", "sounds": [
                {"name": "Pop", "clip": "sounds/synth/pop", "volume": 0.5, "pitch": 2},
                {"name": "Coin", "clip": "sounds/synth/coin"}]},
            {"type": "PlaySoundAction", "soundName": "Coin"}]}]})",
                                         "sounds.json", scene);
    });
    SoundMananger& m = *Find<SoundMananger>();
    ASSERT_EQ(m.sounds.size(), 2u);
    EXPECT_EQ(m.sounds[0].source->clip->AssetPath(), "sounds/synth/pop");
    EXPECT_EQ(m.sounds[0].source->volume, 0.5f);
    EXPECT_EQ(m.sounds[0].source->pitch, 2.0f);
    EXPECT_EQ(m.sounds[1].volume, 1.0f) << "a key left out keeps the default";
    EXPECT_EQ(m.sounds[1].pitch, 1.0f);
    Find<PlaySoundAction>()->Execute();
    // The action's sound name also comes from the text, and "Coin" is the second entry, hence
    // index 1.
    EXPECT_EQ(Playing(m), (std::vector<int>{1}));
}

TEST_F(SoundManangerTest, AnEntryWithAnUnknownKeyStopsTheLoadNamingIt) {
    try {
        // The key is one letter short of "volume". Ignoring it would leave the entry at its
        // default volume with no hint of the typing mistake.
        LoadBuilt([](engine::Scene& scene) {
            engine::SceneFile::LoadSceneText(R"({"objects": [{"name": "Sounds", "components": [
                {"type": "SoundMananger", "sounds": [{"name": "Pop", "volum": 0.5}]}]}]})",
                                             "sounds.json", scene);
        });
        // Reached only when nothing was thrown; an exception of another type would pass the
        // handler by and fail the test as well.
        ADD_FAILURE() << "the load must fail";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("sounds.json:"));
        EXPECT_THAT(e.what(), testing::HasSubstr("unknown field \"volum\" of a sound"));
        // The message lists the accepted keys too, so whoever wrote the scene can correct it from
        // the error alone.
        EXPECT_THAT(e.what(), testing::HasSubstr("name, clip, volume, pitch"));
    }
}
