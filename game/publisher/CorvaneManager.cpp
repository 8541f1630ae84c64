/*
 * Turns game state changes into calls on the analytics service and hands the no-connection pop-up
 * to the kit. GameStateHandler uses both service pointers unchecked, so OnCreate has to finish
 * before a state change arrives.
 */
#include "game/publisher/CorvaneManager.h"

#include "engine/sdk/PublisherKit.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "game/publisher/CorvaneAnalytics.h"

namespace Brindle::Puffgrove {

void CorvaneManager::OnCreate() {
    ServiceContainer& container = ServiceContainer::Instance();
    // A scene without a state manager reports no progress, but the pop-up still works.
    if (GameStateManager* manager = container.GetFromScene<GameStateManager>())
        manager->onChangeGameState.AddListener(this, &CorvaneManager::GameStateHandler);
    corvaneAnalytics = &container.GetSingle<CorvaneAnalytics>();
    levelService = &container.GetSingle<LevelService>();
}

void CorvaneManager::GameStateHandler(GameState state) {
    switch (state) {
        case GameState::READY: corvaneAnalytics->LevelStart(levelService->CurrentLevel()); break;
        case GameState::WIN: corvaneAnalytics->LevelCompleted(); break;
        case GameState::GAME_OVER: corvaneAnalytics->LevelFail(); break;
        // Other states, PLAYING among them, report nothing.
        default: break;
    }
}

void CorvaneManager::ShowNoConnectionBanner(std::function<void()> closeCallback) {
    if (engine::PublisherKit* kit = engine::PublisherKit::Core()) kit->ShowInformationPopup(std::move(closeCallback));
}

void CorvaneManager::ShowNoConnectionBanner() { ShowNoConnectionBanner(std::function<void()>{}); }

}  // namespace Brindle::Puffgrove
