/*
 * Ties text names to the physics components, to some of their data members and to one method, so
 * that data holding those names can reach the matching C++ members. Each component starts a chain:
 * Register names the type, and the calls after it attach member pointers to that entry. The
 * ForceMode names go to a table of their own instead of the registry. The strings stand apart from
 * the identifiers, so renaming a member leaves its text name alone, while editing a string changes
 * what data has to say.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    EnumNames<ForceMode>::Set("ForceMode", {{"FORCE", ForceMode::FORCE},
                                            {"ACCELERATION", ForceMode::ACCELERATION},
                                            {"IMPULSE", ForceMode::IMPULSE},
                                            {"VELOCITY_CHANGE", ForceMode::VELOCITY_CHANGE}});
    registry.Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    registry.Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    registry.Register<CharacterController>("CharacterController")
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit);
    // The one type here with a method, so its kinematic state can be reached as a field and
    // through a call.
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Method("SetIsKinematic", &Rigidbody::SetIsKinematic);
}

}  // namespace engine
