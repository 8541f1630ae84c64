/*
 * Describes this group of behaviours to the engine's component registry by name. Each Register
 * call ties a type name to a class, and the chained Field and Method calls attach that class's
 * members by name and member pointer. The names are plain string literals: renaming a C++ member
 * leaves its registered name as it was, while a member pointer left behind no longer compiles.
 */
#include "framework/core/StateListenerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/core/FinishLineCrossedAction.h"
#include "framework/core/FinishLineCrossedListener.h"
#include "framework/core/GameOverAction.h"
#include "framework/core/GameOverListener.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/GameWindow.h"
#include "framework/core/GenericEvent.h"
#include "framework/core/GenericEventListener.h"
#include "framework/core/LevelClearListener.h"
#include "framework/core/LevelReadyListener.h"
#include "framework/core/LevelStartAction.h"
#include "framework/core/LevelStartedListener.h"
#include "framework/core/LevelUPAction.h"
#include "framework/core/WindowManager.h"

namespace Brindle {

void RegisterStateListenerComponents(engine::ComponentRegistry& registry) {
    // The chained calls add to the type just registered, so they must stay in the same statement.
    registry.Register<LevelReadyListener>("LevelReadyListener")
        .Field("level", &LevelReadyListener::level)
        .Field("onLevelReady", &LevelReadyListener::onLevelReady);
    // This listener and the next register no members, just their type names.
    registry.Register<LevelClearListener>("LevelClearListener");
    registry.Register<GameOverListener>("GameOverListener");

    // An action registers the method that triggers it, its listener the event field that responds.
    registry.Register<LevelStartAction>("LevelStartAction").Method("Execute", &LevelStartAction::Execute);
    registry.Register<LevelStartedListener>("LevelStartedListener")
        .Field("onLevelStarted", &LevelStartedListener::onLevelStarted);
    registry.Register<FinishLineCrossedAction>("FinishLineCrossedAction")
        .Method("Execute", &FinishLineCrossedAction::Execute);
    registry.Register<FinishLineCrossedListener>("FinishLineCrossedListener")
        .Field("OnFinishLineCrossed", &FinishLineCrossedListener::OnFinishLineCrossed);
    registry.Register<GameOverAction>("GameOverAction").Method("Execute", &GameOverAction::Execute);
    registry.Register<LevelUPAction>("LevelUPAction").Method("Execute", &LevelUPAction::Execute);
    // This is the keyed behaviour in Brindle, not the alias template in Brindle::Events.
    registry.Register<GenericEvent>("GenericEvent").Method("Dispatch", &GenericEvent::Dispatch);
    registry.Register<GenericEventListener>("GenericEventListener")
        .Field("key", &GenericEventListener::key)
        .Field("onCatch", &GenericEventListener::onCatch);

    // The windows list stays unregistered because WindowManager::OnCreate overwrites it with what
    // it finds in the scene.
    registry.Register<WindowManager>("WindowManager").Field("gameStateManager", &WindowManager::gameStateManager);
    // WindowManager calls Show and Hide directly; registering them also makes them reachable by
    // name.
    registry.Register<GameWindow>("GameWindow")
        .Field("stateTarget", &GameWindow::stateTarget)
        .Field("onShow", &GameWindow::onShow)
        .Field("onHide", &GameWindow::onHide)
        .Method("Show", &GameWindow::Show)
        .Method("Hide", &GameWindow::Hide);
}

}  // namespace Brindle
