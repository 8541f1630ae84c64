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
    registry.Register<CharacterJoystickController>("CharacterJoystickController")
        .Field("joystick", &CharacterJoystickController::joystick)
        .Field("speed", &CharacterJoystickController::speed)
        .Field("rotationSpeed", &CharacterJoystickController::rotationSpeed)
        .Requires<CharacterMover>();
    registry.Register<DinamicArcMesh>("DinamicArcMesh")
        .Field("collision", &DinamicArcMesh::collision)
        .Field("startAngle", &DinamicArcMesh::startAngle)
        .Field("angleInterval", &DinamicArcMesh::angleInterval)
        .Field("angleArc", &DinamicArcMesh::angleArc)
        .Field("radius", &DinamicArcMesh::radius)
        .Field("isDinamic", &DinamicArcMesh::isDinamic)
        .Field("autoInit", &DinamicArcMesh::autoInit)
        .Method("Initialize", &DinamicArcMesh::Initialize)
        .Requires<engine::MeshFilter>()
        .Requires<engine::MeshRenderer>();
}

}  // namespace Brindle::Puffgrove
