/*
 * Connects two looping sounds to scene events. Creation subscribes to the level and game state
 * events, start restores the mute choice and begins the loops already known, a built level selects
 * the ambience, and an end state fades both. The level event and the start step may come in either
 * order: ambience_ and begun_ record which has happened, and the later of the two starts the
 * ambience.
 */
#include "framework/services/Soundscape.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/UserConfigService.h"
#include "framework/services/SoundMananger.h"

namespace Brindle {

void Soundscape::OnCreate() {
    LevelCreator::OnLevelCreated.Add(this, &Soundscape::OnLevelCreatedHandler);
    if (gameStateManager) gameStateManager->onChangeGameState.AddListener(this, &Soundscape::OnStateChanged);
}

// The level event is static and outlives the scene, so leaving this handler on it would let a
// later level call a destroyed object.
void Soundscape::OnDestroy() {
    LevelCreator::OnLevelCreated.Remove(this, &Soundscape::OnLevelCreatedHandler);
    if (gameStateManager && !gameStateManager->IsDestroyed())
        gameStateManager->onChangeGameState.RemoveListener(this, &Soundscape::OnStateChanged);
}

void Soundscape::OnStart() {
    begun_ = true;
    if (!soundManager) return;
    // Every source of a new scene starts unmuted: the stored choice is put back here.
    soundManager->SetMuteStatus(ServiceContainer::Instance().GetSingle<UserConfigService>().IsMuted());
    if (!music.empty()) soundManager->PlayLoop(music, 1, musicVolume);
    if (!ambience_.empty()) soundManager->PlayLoop(ambience_, 1, ambienceVolume);
}

// rfind limited to position 0 is a starts-with test. Keys are tried in sorted order, so with
// "Forest" and "ForestNight" a level named "ForestNight2" gets the value of "Forest".
std::string Soundscape::AmbienceFor(const std::string& levelName) const {
    for (const auto& [prefix, sound] : ambiences)
        if (levelName.rfind(prefix, 0) == 0) return sound;
    return defaultAmbience;
}

void Soundscape::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    engine::SceneObject* root = level ? level->LevelGameObject() : nullptr;
    if (!root) return;
    // Stored even before start, so that OnStart finds the name and plays it.
    ambience_ = AmbienceFor(root->Name());
    // The level is built in the creator's start step, which may come before this one's.
    if (soundManager && !ambience_.empty() && begun_) soundManager->PlayLoop(ambience_, 1, ambienceVolume);
}

void Soundscape::OnStateChanged(GameState state) {
    if (!soundManager || (state != GameState::WIN && state != GameState::GAME_OVER)) return;
    if (!music.empty()) soundManager->FadeOut(music, fadeSeconds);
    if (!ambience_.empty()) soundManager->FadeOut(ambience_, fadeSeconds);
}

}  // namespace Brindle
