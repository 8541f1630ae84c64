/*
 * Drives the attempt count from game state changes and starts repeat attempts without a tap. The
 * count lives in a process-wide service, so this component can be rebuilt with its scene and carry
 * on counting.
 */
#include "game/levels/LevelProgressionController.h"

#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "game/levels/LevelProgressionService.h"
#include "game/player/PlayerController.h"

namespace Brindle::Puffgrove {

LevelProgressionController::LevelProgressionController()
    : levelProgressionService(&ServiceContainer::Instance().GetSingle<LevelProgressionService>()) {}

void LevelProgressionController::OnCreate() {
    if (gameStateManager)
        gameStateManager->onChangeGameState.AddListener(this, &LevelProgressionController::ChangeStateHandler);
}

void LevelProgressionController::ChangeStateHandler(GameState state) {
    if (state == GameState::READY) {
        levelProgressionService->SetLevelPlays(levelProgressionService->LevelPlays() + 1);
        // The count is raised before this test: from 0, the first READY gives 1 and waits for the
        // player, the next without a win gives 2 and starts by itself.
        if (levelProgressionService->LevelPlays() >= 2) StartRoutine(LazyStartLevel());
    } else if (state == GameState::WIN) {
        levelProgressionService->SetLevelPlays(0);
    }
}

engine::Routine LevelProgressionController::LazyStartLevel() {
    co_await engine::EndOfFrame{};
    // The manager may have gone with its object meanwhile; the routine then has nobody to start.
    if (!gameStateManager || gameStateManager->IsDestroyed()) co_return;
    // Asked after the wait, so a pick opened during this frame's READY handling is seen too.
    auto* players = ServiceContainer::Instance().GetFromScene<PlayerController>();
    if (players && players->AwaitingPick()) co_return;
    gameStateManager->SetState(GameState::PLAYING);
}

}  // namespace Brindle::Puffgrove
