#pragma once
// The pause window's logic. Pause() (the HUD's pause button, or the back control: Esc or the
// phone's back key) enters PAUSED from PLAYING and stops game time; Resume() goes back to
// PLAYING with the time scale it found. Restart() reloads the level, Quit() ends the game (on
// desktop only: phones leave apps their own way, so there the quit button is hidden).
//
// ToggleSound() and ToggleHaptics() flip the stored settings (UserConfigService) and apply them
// at once; on start the stored ones are applied to the scene's sound manager and the haptics
// service, so a muted player stays muted across levels and launches. The labels show the
// current setting.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Brindle {
class GameStateManager;
}

namespace Brindle::Puffgrove {

class PauseController : public engine::Behaviour {
public:
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    static constexpr bool kCanQuit = false;
#else
    static constexpr bool kCanQuit = true;
#endif
    static constexpr const char* kSoundOn = "Sound: on";
    static constexpr const char* kSoundOff = "Sound: off";
    static constexpr const char* kHapticsOn = "Vibration: on";
    static constexpr const char* kHapticsOff = "Vibration: off";

    // Set in the scene; the scene's manager when not set.
    GameStateManager* gameStateManager = nullptr;
    engine::Text* soundLabel = nullptr;
    engine::Text* hapticsLabel = nullptr;
    engine::Button* quitButton = nullptr;

    void Pause();
    void Resume();
    void Restart();
    void Quit();
    void ToggleSound();
    void ToggleHaptics();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void ApplySettings(bool muted, bool haptics);
    bool InState(GameState state) const;

    float resumeTimeScale_ = 1;
    bool paused_ = false;
};

}  // namespace Brindle::Puffgrove
