#pragma once
// Ends a level from play with one, two or three stars (WIN) or a loss (GAME_OVER), from the
// people infected (peopleController.Activateds) against the people of the level (Total) and the
// star shares of the first level built. A star is reached when Activateds is at least
// floor(Total x share) (single-precision product, inclusive; a share of 0 is always reached).
//
// When every detection area has reported (FartAreasController::OnFartInAllAreas): three stars
// and WIN at once if already reached; otherwise, delayToThrowResult real seconds later and
// counting the people infected meanwhile, the highest star reached and WIN, or GAME_OVER below
// one star. A level without a LevelDataPayload never gets this result.
// When every person is infected: three stars and WIN delayTo3StarsResult real seconds later,
// whatever else is pending (a pending all-areas result is cancelled); nothing else is heard
// after that.
//
// Both waits run on real time, so slow motion or a paused time scale does not stretch them.
// Exactly one star event is invoked before each WIN it gives. Pending calls never fire after
// the controller is destroyed.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/levels/ILevelPayload.h"

namespace Brindle {
class GameStateManager;
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class LevelDataPayload;
class PeopleGoalController;

class LevelResultController : public engine::Behaviour {
public:
    // Set in the scene.
    GameStateManager* gameStateManager = nullptr;
    PeopleGoalController* peopleController = nullptr;
    float delayToThrowResult = 1;
    float delayTo3StarsResult = 2;
    engine::BindableEvent<> oneStar;
    engine::BindableEvent<> twoStars;
    engine::BindableEvent<> threeStars;

    // Run time.
    ILevelPayload<LevelDataPayload>* fartLevelPayload = nullptr;
    engine::Tween resultDelay;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetupEvents();
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);
    void OnFartInAllAreasHandler();
    void PersonInfectedHandler();
    void ThrowResult(int total);
    void SetState(bool win);
};

}  // namespace Brindle::Puffgrove
