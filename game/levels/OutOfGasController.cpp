#include "game/levels/OutOfGasController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/player/FartButton.h"
#include "game/player/Food.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void OutOfGasController::OnCreate() {
    if (!gameStateManager) gameStateManager = ServiceContainer::Instance().GetFromScene<GameStateManager>();
    LevelCreator::OnLevelCreated.Add(this, &OutOfGasController::OnLevelCreatedHandler);
}

void OutOfGasController::OnDestroy() {
    LevelCreator::OnLevelCreated.Remove(this, &OutOfGasController::OnLevelCreatedHandler);
}

void OutOfGasController::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    LevelCreator::OnLevelCreated.Remove(this, &OutOfGasController::OnLevelCreatedHandler);
    if (level && level->LevelGameObject())
        food_ = level->LevelGameObject()->GetComponentsInChildren<Food>(true);
}

int OutOfGasController::FoodLeft() const {
    int left = 0;
    for (const Food* f : food_)
        if (!f->IsDestroyed() && f->Object().ActiveInHierarchy()) left += std::max(f->Value(), 0);
    return left;
}

bool OutOfGasController::CanStillFart() const {
    if (!player) return true;
    const int price = fartButton ? std::max(fartButton->minGasCharge, 1) : 1;
    const int reachable = std::min(player->CurrentGasCharge() + FoodLeft(), player->gasChargeCapacity);
    return reachable >= price;
}

bool OutOfGasController::Settled() const {
    // A fart under way (or its drain, or its pending stop notice) may still change the count.
    return !player->IsFarting() && !player->fartTween.IsActive() && !player->stopFartDelayTween.IsActive();
}

void OutOfGasController::OnFrame() {
    if (ended_ || !player || player->IsDestroyed() || !gameStateManager || gameStateManager->IsDestroyed()) return;
    if (gameStateManager->GameState() != GameState::PLAYING || !Settled() || CanStillFart()) {
        stuckFor_ = 0;
        return;
    }
    stuckFor_ += engine::Time::UnscaledDeltaTime();
    if (stuckFor_ < beatSeconds) return;
    ended_ = true;
    onOutOfGas.Invoke();
    gameStateManager->SetState(GameState::GAME_OVER);
}

}  // namespace Brindle::Puffgrove
