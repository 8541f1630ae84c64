/*
 * Binds the names that content uses for components, fields and methods to C++ members, for sound,
 * haptics, slow motion, review requests and A/B test data. A single function makes all the
 * registrations on the registry it is given and keeps no state of its own. The strings are the
 * contract with content: a C++ member can be renamed freely while its string stays, but changing a
 * string breaks any scene that uses the old one.
 */
#include "framework/services/FeedbackComponents.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "framework/core/GameStateManager.h"
#include "framework/services/ABTestConfig.h"
#include "framework/services/ABTestRecipe.h"
#include "framework/services/HapticAction.h"
#include "framework/services/HapticType.h"
#include "framework/services/HapticsManager.h"
#include "framework/services/PlaySoundAction.h"
#include "framework/services/RequestReviewManager.h"
#include "framework/services/SetHapticsActiveAction.h"
#include "framework/services/SetSoundActiveAction.h"
#include "framework/services/SlowMotionAction.h"
#include "framework/services/SoundMananger.h"
#include "framework/services/Soundscape.h"
#include "framework/services/StopSoundAction.h"
#include "framework/services/TimeManager.h"

namespace Brindle {

// A new HapticType value needs an entry in the name table here and a case in the switch of
// HapticAction::Execute; without the case the cue does nothing.
void RegisterFeedbackComponents(engine::ComponentRegistry& registry) {
    // Before the registrations: method parameters take their type name from here.
    engine::EnumNames<HapticType>::Set("HapticType", {{"LIGHT", HapticType::LIGHT},
                                                      {"MEDIUM", HapticType::MEDIUM},
                                                      {"HEAVY", HapticType::HEAVY},
                                                      {"SUCCESS", HapticType::SUCCESS},
                                                      {"FAIL", HapticType::FAIL}});

    using Named = void (SoundMananger::*)(const std::string&);
    // Play has two overloads, so its bare address would be ambiguous. The cast to Named picks the
    // one-argument form, which plays an entry with the volume and pitch it already holds.
    registry.Register<SoundMananger>("SoundMananger")
        .Field("sounds", &SoundMananger::sounds)
        .Method("Play", static_cast<Named>(&SoundMananger::Play))
        .Method("PlaySound", &SoundMananger::PlaySound)
        .Method("PlayLoop", &SoundMananger::PlayLoop)
        .Method("Stop", &SoundMananger::Stop)
        .Method("FadeOut", &SoundMananger::FadeOut)
        .Method("SetMuteStatus", &SoundMananger::SetMuteStatus)
        .Method("Mute", &SoundMananger::Mute)
        .Method("Unmute", &SoundMananger::Unmute);
    // Fields only: no method is registered, so a scene event cannot be bound to a Soundscape
    // through this entry.
    registry.Register<Soundscape>("Soundscape")
        .Field("soundManager", &Soundscape::soundManager)
        .Field("gameStateManager", &Soundscape::gameStateManager)
        .Field("music", &Soundscape::music)
        .Field("musicVolume", &Soundscape::musicVolume)
        .Field("ambiences", &Soundscape::ambiences)
        .Field("defaultAmbience", &Soundscape::defaultAmbience)
        .Field("ambienceVolume", &Soundscape::ambienceVolume)
        .Field("fadeSeconds", &Soundscape::fadeSeconds);
    // The sound is chosen by the soundName field and not by the event. It must match the name of
    // an entry in the manager's list exactly, including case, or nothing plays.
    registry.Register<PlaySoundAction>("PlaySoundAction")
        .Field("soundName", &PlaySoundAction::soundName)
        .Method("Execute", &PlaySoundAction::Execute);
    registry.Register<StopSoundAction>("StopSoundAction")
        .Field("soundName", &StopSoundAction::soundName)
        .Method("Execute", &StopSoundAction::Execute);
    // The bool that the event passes is the mute flag, so true silences the scene's sounds.
    registry.Register<SetSoundActiveAction>("SetSoundActiveAction").Method("Execute", &SetSoundActiveAction::Execute);

    // Has no fields to set, but an instance must be in the scene: HapticAction looks one up and
    // does nothing without it.
    registry.Register<HapticsManager>("HapticsManager")
        .Method("Light", &HapticsManager::Light)
        .Method("Medium", &HapticsManager::Medium)
        .Method("Heavy", &HapticsManager::Heavy)
        .Method("Success", &HapticsManager::Success)
        .Method("Failure", &HapticsManager::Failure);
    // In a scene file a component's "type" key names the component, so the cue is set under
    // "hapticType". One bindable method per name: "Execute" is the parameterless one.
    registry.Register<HapticAction>("HapticAction")
        .Field("hapticType", &HapticAction::type)
        .Method("Execute", static_cast<void (HapticAction::*)()>(&HapticAction::Execute))
        .Method("ExecuteLight", &HapticAction::ExecuteLight)
        .Method("ExecuteMedium", &HapticAction::ExecuteMedium)
        .Method("ExecuteHeavy", &HapticAction::ExecuteHeavy)
        .Method("ExecuteSuccess", &HapticAction::ExecuteSuccess)
        .Method("ExecuteFailure", &HapticAction::ExecuteFailure);
    // Here true switches the cues on, the opposite sense to SetSoundActiveAction, so one toggle
    // cannot drive both with the same value.
    registry.Register<SetHapticsActiveAction>("SetHapticsActiveAction")
        .Method("Execute", &SetHapticsActiveAction::Execute);

    // The lower bound of 0 belongs to the registered fields: 0 meets it and -0.5 does not. C++
    // code that writes the members directly does not pass through it.
    registry.Register<TimeManager>("TimeManager")
        .Field("timeScale", &TimeManager::timeScale, engine::AtLeast(0))
        .Field("slowdownFactor", &TimeManager::slowdownFactor, engine::AtLeast(0))
        .Method("ActiveSlowMotion", &TimeManager::ActiveSlowMotion)
        .Method("StopSlowMotion", &TimeManager::StopSlowMotion);
    // Both fields are wait times in seconds, hence the bound at 0. They run on different clocks:
    // delayToStart on game time, slowTime on real time.
    registry.Register<SlowMotionAction>("SlowMotionAction")
        .Field("delayToStart", &SlowMotionAction::delayToStart, engine::AtLeast(0))
        .Field("slowTime", &SlowMotionAction::slowTime, engine::AtLeast(0))
        .Method("Execute", &SlowMotionAction::Execute);

    // minLevel is compared strictly: with 3, a stored level of 3 is not enough and 4 is. It has no
    // bound here.
    registry.Register<RequestReviewManager>("RequestReviewManager")
        .Field("minLevel", &RequestReviewManager::minLevel)
        .Method("Request", &RequestReviewManager::Request);

    // The recipe and the config below register fields only, so they are plain data filled from
    // content.
    registry.Register<ABTestRecipe>("ABTestRecipe")
        .Field("id", &ABTestRecipe::id)
        .Field("variant", &ABTestRecipe::variant)
        .Field("values", &ABTestRecipe::values);
    registry.Register<ABTestConfig>("ABTestConfig").Field("test", &ABTestConfig::test);
}

}  // namespace Brindle
