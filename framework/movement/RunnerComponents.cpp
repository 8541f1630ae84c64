/*
 * Makes the runner's movement pieces, their summing controller and the velocity progression
 * available to content by name. Fields carry the values loaded from content, while methods are the
 * calls it may bind to.
 */
#include "framework/movement/RunnerComponents.h"

#include "engine/scene/SceneObject.h"
#include "framework/movement/EasingCurve.h"
#include "framework/movement/MovementComposition.h"
#include "framework/movement/MovementController.h"
#include "framework/movement/PhysicForwardMovement.h"
#include "framework/movement/PhysicHorizontalMovement.h"
#include "framework/movement/TouchInputManager.h"
#include "framework/movement/VelocityProgressionManager.h"

namespace Brindle {

void RegisterRunnerComponents(engine::ComponentRegistry& registry) {
    // The running state is left out because OnStart and Process work it out. SetMaxVelocity also
    // recalculates the ramp length, which a plain write to the field would not do.
    registry.Register<PhysicForwardMovement>("PhysicForwardMovement")
        .Field("maxVelocity", &PhysicForwardMovement::maxVelocity)
        .Field("acceleration", &PhysicForwardMovement::acceleration)
        .Field("accelerationCurve", &PhysicForwardMovement::accelerationCurve)
        .Field("slowdownCurve", &PhysicForwardMovement::slowdownCurve)
        .Method("SetMaxVelocity", &PhysicForwardMovement::SetMaxVelocity)
        .Method("SetAcceleration", &PhysicForwardMovement::SetAcceleration)
        .Method("SetAccelerating", &PhysicForwardMovement::SetAccelerating);
    // inputManager may stay unset, as OnStart then looks one up in the scene.
    registry.Register<PhysicHorizontalMovement>("PhysicHorizontalMovement")
        .Field("velocity", &PhysicHorizontalMovement::velocity)
        .Field("sensibility", &PhysicHorizontalMovement::sensibility)
        .Field("horizontalLimit", &PhysicHorizontalMovement::horizontalLimit)
        .Field("inputManager", &PhysicHorizontalMovement::inputManager)
        .Method("SetCanMove", &PhysicHorizontalMovement::SetCanMove);
    // turnOn loads as a plain value and takes effect when OnCreate passes it to SetTurnOn. Listing
    // any movements replaces the automatic search, so the list must then be complete.
    registry.Register<PlayerMovementController>("PlayerMovementController")
        .Field("turnOn", &PlayerMovementController::turnOn)
        .Field("movementController", &PlayerMovementController::movementController)
        .Field("movements", &PlayerMovementController::movements)
        .Method("SetTurnOn", &PlayerMovementController::SetTurnOn);
    // The keys levelPlatau and maxVelocty must be spelled in content exactly as they are here.
    registry.Register<VelocityProgressionManager>("VelocityProgressionManager")
        .Field("motor", &VelocityProgressionManager::motor)
        .Field("levelPlatau", &VelocityProgressionManager::levelPlatau)
        .Field("maxVelocty", &VelocityProgressionManager::maxVelocty)
        .Method("SetVelocity", &VelocityProgressionManager::SetVelocity);
}

}  // namespace Brindle
