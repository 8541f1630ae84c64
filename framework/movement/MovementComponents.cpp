/*
 * Makes the movement components available to content by name, with the fields it may set and the
 * methods it may call. References that a component finds for itself on creation, such as the rigid
 * body, are not exposed as fields.
 */
#include "framework/movement/MovementComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "framework/movement/AnimatorController.h"
#include "framework/movement/CharacterMovementController.h"
#include "framework/movement/FollowPlayer.h"
#include "framework/movement/Gravity.h"
#include "framework/movement/RigibodyMovementController.h"
#include "framework/movement/TouchInputManager.h"

namespace Brindle {

void RegisterMovementComponents(engine::ComponentRegistry& registry) {
    // SetState is overloaded, so a cast is needed to pick the string version; content therefore
    // names a state by its text.
    registry.Register<AnimatorController>("AnimatorController")
        .Field("animator", &AnimatorController::animator)
        .Method("SetState", static_cast<void (AnimatorController::*)(const std::string&)>(&AnimatorController::SetState));
    registry.Register<TouchInputManager>("TouchInputManager");
    // The required component is the one OnCreate looks up on the same object; without it
    // OnPhysicsStep returns early and nothing moves.
    registry.Register<CharacterMovementController>("CharacterMovementController")
        .Requires<engine::CharacterController>();
    registry.Register<RigibodyMovementController>("RigibodyMovementController").Requires<engine::Rigidbody>();
    registry.Register<FollowPlayer>("FollowPlayer")
        .Field("target", &FollowPlayer::target)
        .Field("offset", &FollowPlayer::offset)
        .Field("smoothSpeed", &FollowPlayer::smoothSpeed)
        .Field("folowX", &FollowPlayer::folowX)
        .Field("folowZ", &FollowPlayer::folowZ)
        .Field("folowY", &FollowPlayer::folowY);
    registry.Register<Gravity>("Gravity").Field("gravity", &Gravity::gravity).Method("ChangeGravity", &Gravity::ChangeGravity);
}

}  // namespace Brindle
