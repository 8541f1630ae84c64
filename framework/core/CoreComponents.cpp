#include "framework/core/CoreComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/core/ChangeGameStateAction.h"
#include "framework/core/ChangeGameStateListener.h"
#include "framework/core/GameState.h"
#include "framework/core/GameStateManager.h"

namespace Brindle {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    // Before the registrations: method parameters take their type name from here.
    engine::EnumNames<GameState>::Set("GameState", {{"LOADING", GameState::LOADING},
                                                    {"READY", GameState::READY},
                                                    {"PLAYING", GameState::PLAYING},
                                                    {"WIN", GameState::WIN},
                                                    {"GAME_OVER", GameState::GAME_OVER},
                                                    {"PAUSED", GameState::PAUSED}});

    registry.Register<GameStateManager>("GameStateManager")
        .Field("onChangeGameState", &GameStateManager::onChangeGameState)
        .Method("SetState", &GameStateManager::SetState);
    registry.Register<ChangeGameStateAction>("ChangeGameStateAction")
        .Field("state", &ChangeGameStateAction::state)
        .Method("Execute", &ChangeGameStateAction::Execute);
    registry.Register<ChangeGameStateListener>("ChangeGameStateListener")
        .Field("target", &ChangeGameStateListener::target)
        .Field("onGameState", &ChangeGameStateListener::onGameState);
}

}  // namespace Brindle
