/*
 * Tells the registry the names of the core components and which of their fields and methods can be
 * reached by name. The GameState names are set first, then each type is registered on its own. The
 * strings stand apart from the member pointers, so renaming a C++ member does not change its
 * registered name.
 */
#include "framework/core/CoreComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/ChangeGameStateAction.h"
#include "framework/core/ChangeGameStateListener.h"
#include "framework/core/GameState.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/OnVisibleEventDispatcher.h"
#include "framework/core/ParentOnRuntime.h"
#include "framework/core/QualityHelper.h"
#include "framework/core/SceneLoader.h"
#include "framework/core/SetFramerateTarget.h"
#include "framework/core/TriggerListener.h"

namespace Brindle {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    // Before the registrations: method parameters take their type name from here.
    engine::EnumNames<GameState>::Set("GameState", {{"LOADING", GameState::LOADING},
                                                    {"READY", GameState::READY},
                                                    {"PLAYING", GameState::PLAYING},
                                                    {"WIN", GameState::WIN},
                                                    {"GAME_OVER", GameState::GAME_OVER},
                                                    {"PAUSED", GameState::PAUSED}});

    // SetState takes a GameState, which is why the enum's names have to be set above.
    registry.Register<GameStateManager>("GameStateManager")
        .Field("onChangeGameState", &GameStateManager::onChangeGameState)
        .Method("SetState", &GameStateManager::SetState);
    // Execute takes no argument, so the state to request has to come from the registered field.
    registry.Register<ChangeGameStateAction>("ChangeGameStateAction")
        .Field("state", &ChangeGameStateAction::state)
        .Method("Execute", &ChangeGameStateAction::Execute);
    // The subscription itself is not registered: the listener makes it from OnCreate or OnStart.
    registry.Register<ChangeGameStateListener>("ChangeGameStateListener")
        .Field("target", &ChangeGameStateListener::target)
        .Field("onGameState", &ChangeGameStateListener::onGameState);

    registry.Register<SceneLoader>("SceneLoader").Method("Reload", &SceneLoader::Reload);
    // Registered by name alone, with no field or method exposed.
    registry.Register<QualityHelper>("QualityHelper");
    registry.Register<SetFramerateTarget>("SetFramerateTarget").Field("frameTarget", &SetFramerateTarget::frameTarget);
    registry.Register<ParentOnRuntime>("ParentOnRuntime").Field("parent", &ParentOnRuntime::parent);
    registry.Register<TriggerListener>("TriggerListener")
        .Field("targetTag", &TriggerListener::targetTag)
        .Field("onFire", &TriggerListener::onFire)
        .Field("onExit", &TriggerListener::onExit);
    // The only registration here that declares another component it depends on, the engine's
    // MeshRenderer.
    registry.Register<OnVisibleEventDispatcher>("OnVisibleEventDispatcher")
        .Field("action", &OnVisibleEventDispatcher::action)
        .Requires<engine::MeshRenderer>();
}

}  // namespace Brindle
