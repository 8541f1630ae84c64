#pragma once
// What plays between the game's events: a music loop for the whole scene and, once a level is
// built, the ambience loop of its place. Both are entries of `soundManager`, played with
// PlayLoop, so they obey its mute switch like every other sound.
//
// On start it applies the stored mute flag (UserConfigService) to every source of the manager,
// then starts the music. The ambience is the value of the first key of `ambiences` (in key
// order) that the built level's root name starts with, or `defaultAmbience`; an empty name
// plays nothing. At WIN or GAME_OVER both fade out over `fadeSeconds`, leaving the result's own
// jingle alone.

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"

namespace Brindle {

class GameStateManager;
class ILevel;
class LevelCreator;
class SoundMananger;

class Soundscape : public engine::Behaviour {
public:
    // Set in the scene.
    SoundMananger* soundManager = nullptr;
    GameStateManager* gameStateManager = nullptr;
    std::string music = "music";
    float musicVolume = 0.35f;
    std::map<std::string, std::string> ambiences;
    std::string defaultAmbience;
    float ambienceVolume = 0.5f;
    float fadeSeconds = 0.8f;

    // The ambience for a level whose root is named `levelName`.
    std::string AmbienceFor(const std::string& levelName) const;
    // The ambience playing now (empty for none).
    const std::string& Ambience() const { return ambience_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);
    void OnStateChanged(GameState state);

    std::string ambience_;
    bool begun_ = false;
};

}  // namespace Brindle
