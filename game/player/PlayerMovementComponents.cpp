/*
 * Describes the movement components and the arc mesh to the content registry, with their fields,
 * limits and required neighbours. Player, registered by RegisterPlayerComponents, requires the
 * CharacterMover registered here, so a complete player character needs both functions called on
 * the registry.
 */
#include "game/player/PlayerMovementComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterJoystickController.h"
#include "game/player/CharacterMover.h"
#include "game/player/DinamicArcMesh.h"

namespace Brindle::Puffgrove {

void RegisterPlayerMovementComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterMover>("CharacterMover")
        .Field("animatorController", &CharacterMover::animatorController)
        .Method("SetAnimation", &CharacterMover::SetAnimation)
        .Requires<engine::CharacterController>();
    // Requirements chain: the steering needs a CharacterMover, which in turn needs the engine's
    // CharacterController, so a steered object carries all three. Zero is accepted for both
    // speeds, negative values are not.
    registry.Register<CharacterJoystickController>("CharacterJoystickController")
        .Field("joystick", &CharacterJoystickController::joystick)
        .Field("speed", &CharacterJoystickController::speed, engine::AtLeast(0))
        .Field("rotationSpeed", &CharacterJoystickController::rotationSpeed, engine::AtLeast(0))
        .Requires<CharacterMover>();
    // angleInterval must be above zero while radius may be zero; angleArc stays within one full
    // turn, and startAngle has no limit.
    registry.Register<DinamicArcMesh>("DinamicArcMesh")
        .Field("collision", &DinamicArcMesh::collision)
        .Field("startAngle", &DinamicArcMesh::startAngle)
        .Field("angleInterval", &DinamicArcMesh::angleInterval, engine::Above(0))
        .Field("angleArc", &DinamicArcMesh::angleArc, engine::Between(0, 360))
        .Field("radius", &DinamicArcMesh::radius, engine::AtLeast(0))
        .Field("isDinamic", &DinamicArcMesh::isDinamic)
        .Field("autoInit", &DinamicArcMesh::autoInit)
        .Method("Initialize", &DinamicArcMesh::Initialize)
        .Requires<engine::MeshFilter>()
        .Requires<engine::MeshRenderer>();
}

}  // namespace Brindle::Puffgrove
