/*
 * Settles a level from two triggers: all areas having reported, and the infected count reaching
 * the total. The first compares the count with the star shares, either at once or through a
 * delayed ThrowResult. The second cancels that delayed call, drops the other links and schedules a
 * three-star win.
 */
#include "game/people/LevelResultController.h"

#include "framework/core/GameStateManager.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/levels/LevelDataPayload.h"
#include "game/people/FartAreasController.h"
#include "game/people/PeopleGoalController.h"

namespace Brindle::Puffgrove {

namespace {

// With 10 people and a share of 0.5 the threshold is 5: five infected reach the star, four do not.
bool AchieveStar(int affectedPeople, int total, float star) {
    return LevelDataPayload::GetValueStarsFrom(total, star) <= static_cast<float>(affectedPeople);
}

}  // namespace

void LevelResultController::OnCreate() { SetupEvents(); }

void LevelResultController::SetupEvents() {
    FartAreasController::OnFartInAllAreas.Add(this, &LevelResultController::OnFartInAllAreasHandler);
    LevelCreator::OnLevelCreated.Add(this, &LevelResultController::OnLevelCreatedHandler);
    if (peopleController)
        peopleController->onPersonInfected.AddListener(this, &LevelResultController::PersonInfectedHandler);
}

void LevelResultController::OnDestroy() {
    LevelCreator::OnLevelCreated.Remove(this, &LevelResultController::OnLevelCreatedHandler);
    FartAreasController::OnFartInAllAreas.Remove(this, &LevelResultController::OnFartInAllAreasHandler);
}

void LevelResultController::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    LevelCreator::OnLevelCreated.Remove(this, &LevelResultController::OnLevelCreatedHandler);
    // Null when the level carries no such payload; the all-areas handler then returns early, while
    // the everyone-infected path works without it.
    fartLevelPayload = dynamic_cast<ILevelPayload<LevelDataPayload>*>(level);
}

void LevelResultController::OnFartInAllAreasHandler() {
    if (!fartLevelPayload || !peopleController) return;
    int total = peopleController->Total();
    // Three stars cannot be improved on, so there is no reason to wait for particles still in
    // flight.
    if (AchieveStar(peopleController->Activateds(), total, fartLevelPayload->Data()->threeStars)) {
        threeStars.Invoke();
        SetState(true);
        return;
    }
    // The total is fixed here, but ThrowResult reads the infected count again, so infections
    // during the delay still help. The handle is kept so that PersonInfectedHandler can cancel the
    // call.
    resultDelay = engine::Tween::DelayedCall(delayToThrowResult, [this, total] { ThrowResult(total); }).SetLink(*this);
}

void LevelResultController::ThrowResult(int total) {
    const LevelDataPayload& data = *fartLevelPayload->Data();
    int affected = peopleController->Activateds();
    if (!AchieveStar(affected, total, data.oneStar)) {
        SetState(false);
        return;
    }
    // Tested from the highest star down. With 10 people and shares 0.3, 0.6 and 0.9, seven
    // infected miss three stars and get two; one star needs no test, having passed above.
    if (AchieveStar(affected, total, data.threeStars)) threeStars.Invoke();
    else if (AchieveStar(affected, total, data.twoStars)) twoStars.Invoke();
    else oneStar.Invoke();
    // Otherwise a last infection after this result would schedule a second win.
    peopleController->onPersonInfected.RemoveListener(this, &LevelResultController::PersonInfectedHandler);
    SetState(true);
}

void LevelResultController::PersonInfectedHandler() {
    if (peopleController->Activateds() < peopleController->Total()) return;
    engine::Tween::DelayedCall(delayTo3StarsResult, [this] {
        threeStars.Invoke();
        SetState(true);
    }).SetLink(*this);
    // A pending ThrowResult would settle the level too, giving a second star event and state
    // change.
    resultDelay.Kill();
    peopleController->onPersonInfected.RemoveListener(this, &LevelResultController::PersonInfectedHandler);
    LevelCreator::OnLevelCreated.Remove(this, &LevelResultController::OnLevelCreatedHandler);
    FartAreasController::OnFartInAllAreas.Remove(this, &LevelResultController::OnFartInAllAreasHandler);
}

void LevelResultController::SetState(bool win) {
    // A delayed call may run after the manager is gone; only the state change is then skipped.
    if (gameStateManager && !gameStateManager->IsDestroyed())
        gameStateManager->SetState(win ? GameState::WIN : GameState::GAME_OVER);
}

}  // namespace Brindle::Puffgrove
