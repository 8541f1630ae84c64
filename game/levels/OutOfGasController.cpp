/*
 * Watches each frame whether the player can still pay for a fart, and ends the level once that has
 * been impossible for long enough. OnCreate subscribes to level creation, whose handler collects
 * the food that the later checks count. OnFrame runs the cheap tests first and maps the floor only
 * when held gas is too little but the remaining food could make up for it.
 */
#include "game/levels/OutOfGasController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/levels/PathFinder.h"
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
    if (level && level->LevelGameObject()) {
        levelRoot_ = level->LevelGameObject();
        food_ = levelRoot_->GetComponentsInChildren<Food>(true);
    }
}

int OutOfGasController::FoodLeft() const {
    int left = 0;
    // Activity is read at each count, so eaten food drops out without editing food_. A negative
    // value counts as 0 and cannot cancel other food.
    for (const Food* f : food_)
        if (!f->IsDestroyed() && f->Object().ActiveInHierarchy()) left += std::max(f->Value(), 0);
    return left;
}

int OutOfGasController::FoodInReach() {
    // With no level root or player there is nothing to map from, so all remaining food counts,
    // which errs towards letting play go on.
    if (!levelRoot_ || levelRoot_->IsDestroyed() || !player) return FoodLeft();
    if (!mapped_ || sinceMapped_ >= kRemapSeconds) {
        // Between two maps the player walks within one stretch of open floor, so what it reaches
        // is read once a map.
        PathFinder paths;
        paths.Map(*levelRoot_, PathFinder::FixedObstacles());
        mapped_ = true;
        sinceMapped_ = 0;
        inReach_.clear();
        const engine::Vec3 at = player->GetTransform().Position();
        for (Food* f : food_)
            if (!paths.Mapped() || paths.Reaches(at, f->GetTransform().Position())) inReach_.push_back(f);
    }
    int left = 0;
    for (const Food* f : inReach_)
        if (!f->IsDestroyed() && f->Object().ActiveInHierarchy()) left += std::max(f->Value(), 0);
    return left;
}

bool OutOfGasController::CanStillFart() {
    if (!player) return true;
    // At least 1: a price of 0 would always be payable, and the level would never end here.
    const int price = fartButton ? std::max(fartButton->minGasCharge, 1) : 1;
    const int gas = player->CurrentGasCharge();
    if (gas >= price) return true;
    // Cheap first: with all the food there is, could it pay at all?
    if (std::min(gas + FoodLeft(), player->gasChargeCapacity) < price) return false;
    // With gas 2, price 5, reachable food 4 and capacity 10, the player can get to 6 and plays on;
    // a capacity of 4 caps that at 4, too little.
    return std::min(gas + FoodInReach(), player->gasChargeCapacity) >= price;
}

bool OutOfGasController::Settled() const {
    // A fart under way (or its drain, or its pending stop notice) may still change the count.
    return !player->IsFarting() && !player->fartTween.IsActive() && !player->stopFartDelayTween.IsActive();
}

void OutOfGasController::OnFrame() {
    if (ended_ || !player || player->IsDestroyed() || !gameStateManager || gameStateManager->IsDestroyed()) return;
    sinceMapped_ += engine::Time::UnscaledDeltaTime();
    if (gameStateManager->GameState() != GameState::PLAYING || !Settled() || CanStillFart()) {
        // Any interruption starts the beat again from zero, so separate stuck spells do not add
        // up.
        stuckFor_ = 0;
        return;
    }
    stuckFor_ += engine::Time::UnscaledDeltaTime();
    if (stuckFor_ < beatSeconds) return;
    // Set before the listeners run, so the ending is announced once per controller.
    ended_ = true;
    onOutOfGas.Invoke();
    gameStateManager->SetState(GameState::GAME_OVER);
}

}  // namespace Brindle::Puffgrove
