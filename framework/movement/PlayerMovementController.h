#pragma once
// Adds up the movement compositions of its object each physics step and hands the sum to the
// object's MovementController. Every composition is given the same position, the object's
// before this step's move, and the step length.
//
// TurnOn switches the whole run: this component and every composition in `movements` are
// enabled or disabled together (a disabled composition keeps its state, so a forward ramp
// resumes where it was). `turnOn` is applied on creation, so with the default nothing moves
// until SetTurnOn(true).
//
// `movementController` and `movements` are found on the object on creation when content left
// them empty (the compositions in their order on the object). Runs before the movers in each
// physics step, so the displacement is applied in the step it was made for.

#include <vector>

#include "engine/scene/Component.h"

namespace Brindle {

class MovementComposition;
class MovementController;

class PlayerMovementController : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -10;

    bool turnOn = false;
    MovementController* movementController = nullptr;
    std::vector<MovementComposition*> movements;

    bool TurnOn() const { return turnOn; }
    void SetTurnOn(bool value);

    void OnCreate() override;
    void OnPhysicsStep() override;
};

}  // namespace Brindle
