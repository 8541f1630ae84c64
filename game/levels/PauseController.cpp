/*
 * Pauses and resumes play by pairing a game state change with the process-wide time scale, and
 * applies the sound and haptics settings. The back key and the bound buttons go through the same
 * Pause and Resume, each of which acts only in its matching state. paused_ marks that this
 * controller holds time at 0 and owes it resumeTimeScale_, which Resume, Restart or OnDestroy pays
 * back.
 */
#include "game/levels/PauseController.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/SceneLoader.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/UserConfigService.h"
#include "framework/services/Haptics.h"
#include "framework/services/SoundMananger.h"

namespace Brindle::Puffgrove {

void PauseController::OnCreate() {
    if (!gameStateManager) gameStateManager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
}

void PauseController::OnStart() {
    if (quitButton && !kCanQuit) quitButton->Object().SetActive(false);
    auto& config = ServiceContainer::Instance().GetSingle<UserConfigService>();
    // Writes the stored settings back through the common path, so the labels and the haptics
    // service match them from the start.
    ApplySettings(config.IsMuted(), config.HapticsOn());
}

void PauseController::OnDestroy() {
    // Game time belongs to the process: a scene that goes while paused must not freeze the next.
    if (paused_) engine::Time::SetTimeScale(resumeTimeScale_);
}

bool PauseController::InState(GameState state) const {
    return gameStateManager && !gameStateManager->IsDestroyed() && gameStateManager->GameState() == state;
}

void PauseController::OnFrame() {
    if (!engine::Input::GetBackDown()) return;
    // The else matters: Pause changes the state, and a second plain if could resume on the same
    // key press.
    if (InState(GameState::PLAYING)) Pause();
    else if (InState(GameState::PAUSED)) Resume();
}

void PauseController::Pause() {
    // Also protects the saved scale: a second Pause would otherwise store 0, and Resume would
    // leave time frozen.
    if (!InState(GameState::PLAYING)) return;
    resumeTimeScale_ = engine::Time::TimeScale();
    paused_ = true;
    engine::Time::SetTimeScale(0);
    gameStateManager->SetState(GameState::PAUSED);
}

void PauseController::Resume() {
    if (!InState(GameState::PAUSED)) return;
    paused_ = false;
    // Time runs again before PLAYING is announced, so state listeners see the restored scale.
    engine::Time::SetTimeScale(resumeTimeScale_);
    gameStateManager->SetState(GameState::PLAYING);
}

void PauseController::Restart() {
    // Restored before the reload is asked for; clearing paused_ then keeps OnDestroy from setting
    // the scale again.
    if (paused_) engine::Time::SetTimeScale(resumeTimeScale_);
    paused_ = false;
    if (auto* loader = ServiceContainer::Instance().GetFromScene<SceneLoader>()) loader->Reload();
}

void PauseController::Quit() {
    if (kCanQuit) engine::Input::RequestQuit();
}

void PauseController::ToggleSound() {
    auto& config = ServiceContainer::Instance().GetSingle<UserConfigService>();
    ApplySettings(!config.IsMuted(), config.HapticsOn());
}

void PauseController::ToggleHaptics() {
    auto& config = ServiceContainer::Instance().GetSingle<UserConfigService>();
    // Stored here because ApplySettings only passes haptics on to the service and the label,
    // whereas it does see to storing the mute flag.
    config.SetHapticsOn(!config.HapticsOn());
    ApplySettings(config.IsMuted(), config.HapticsOn());
}

void PauseController::ApplySettings(bool muted, bool haptics) {
    auto& services = ServiceContainer::Instance();
    // The sound manager stores the mute flag itself; without one it is stored here.
    if (auto* sound = services.GetFromScene<SoundMananger>()) sound->SetMuteStatus(muted);
    else services.GetSingle<UserConfigService>().SetIsMuted(muted);
    services.GetSingle<Haptics>().SetActive(haptics);
    if (soundLabel) soundLabel->SetText(muted ? kSoundOff : kSoundOn);
    if (hapticsLabel) hapticsLabel->SetText(haptics ? kHapticsOn : kHapticsOff);
}

}  // namespace Brindle::Puffgrove
