// The feedback components as a scene file describes them, driven by buttons bound in the file.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneFile.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/services/HapticAction.h"
#include "framework/services/SlowMotionAction.h"
#include "framework/services/SoundMananger.h"
#include "framework/services/TimeManager.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

// Each button names its target by object path and its method as Component.Method, so renaming an
// object, a component or a bound method breaks the binding here. Values such as "HEAVY" and the
// args lists also pass through the scene loader, which the test thereby covers.
const char* kScene = R"({"objects": [
  {"name": "Feedback", "components": [
    {"type": "HapticsManager"},
    {"type": "TimeManager", "timeScale": 0.9, "slowdownFactor": 0.25},
    {"type": "RequestReviewManager", "minLevel": 1},
    {"type": "SoundMananger", "sounds": [{"name": "Win", "clip": "sounds/synth/win"}]}]},
  {"name": "Haptic", "components": [
    {"type": "HapticAction", "hapticType": "HEAVY"},
    {"type": "Button", "onClick": [{"target": "/Haptic", "call": "HapticAction.Execute"},
                                   {"target": "/Haptic", "call": "HapticAction.ExecuteSuccess"}]}]},
  {"name": "Slow", "components": [
    {"type": "SlowMotionAction", "delayToStart": 0, "slowTime": 0.5},
    {"type": "Button", "onClick": [{"target": "/Slow", "call": "SlowMotionAction.Execute"}]}]},
  {"name": "Sound", "components": [
    {"type": "PlaySoundAction", "soundName": "Win"},
    {"type": "Button", "onClick": [{"target": "/Sound", "call": "PlaySoundAction.Execute"}]}]},
  {"name": "Quiet", "components": [
    {"type": "SetSoundActiveAction"}, {"type": "SetHapticsActiveAction"}, {"type": "StopSoundAction", "soundName": "Win"},
    {"type": "Button", "onClick": [{"target": "/Quiet", "call": "SetSoundActiveAction.Execute", "args": [true]},
                                   {"target": "/Quiet", "call": "SetHapticsActiveAction.Execute", "args": [false]},
                                   {"target": "/Quiet", "call": "StopSoundAction.Execute"}]}]},
  {"name": "Review", "components": [
    {"type": "Button", "onClick": [{"target": "/Feedback", "call": "RequestReviewManager.Request"}]}]}
]})";

class FeedbackComponentsTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        LoadBuilt([](engine::Scene& scene) { engine::SceneFile::LoadSceneText(kScene, "feedback.json", scene); });
        // One frame lets the loaded components start before a test clicks anything.
        Frame();
    }
    // Looks the object up by name and uses its Button without a null check, so the name must be
    // one of the scene's button objects.
    void Click(const std::string& object) { ActiveScene().Find(object)->GetComponent<engine::Button>()->Click(); }
};

}  // namespace

TEST_F(FeedbackComponentsTest, ButtonsBoundInTheFileDriveEveryFeedback) {
    EXPECT_EQ(engine::Time::TimeScale(), 0.9f);

    Click("Haptic");
    // The two bindings run in the order they are listed. The first uses the type set in the file,
    // HEAVY, and the second sends Success whatever that type is.
    EXPECT_EQ(CallsWithout("Haptics", {}), (std::vector<std::string>{"Haptic(HeavyImpact, false, false, -1)",
                                                                      "Haptic(Success, false, false, -1)"}));

    Click("Slow");
    // The click alone is not enough: the slow-down is read after a frame, even with a start delay
    // of 0.
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.25f);
    // The physics step shrinks with the slow-down factor: 0.02 x 0.25 = 0.005. Back at the normal
    // scale of 0.9 it is 0.02 again, not 0.018.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.005f);
    // Runs past the slowTime of 0.5 seconds, after which the manager's own scale of 0.9 must
    // return rather than 1.
    runtime.RunSeconds(0.6, 0.01);
    EXPECT_EQ(engine::Time::TimeScale(), 0.9f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);

    engine::AudioSource& win = *Find<SoundMananger>()->sounds.at(0).source;
    // The sound must be playing first, or the later check that it was stopped would prove nothing.
    Click("Sound");
    EXPECT_TRUE(win.IsPlaying());
    Click("Quiet");
    // The binding passes true to SetSoundActiveAction, and the outcome is a muted source with 1
    // stored under _MUTED_. The haptics binding passes false, which reaches the library unchanged.
    EXPECT_TRUE(win.mute);
    EXPECT_FALSE(win.IsPlaying());
    EXPECT_EQ(Store().GetInt("_MUTED_"), 1);
    EXPECT_EQ(Calls("Haptics").back(), "SetHapticsActive(false)");

    // Level 2 is above the minLevel of 1 set in the file, so the request counts and is recorded.
    Store().SetInt("LEVEL", 2);
    Click("Review");
    EXPECT_EQ(Store().GetInt("REVIEW_SHOW"), 1);
}
