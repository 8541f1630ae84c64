/*
 * Describes the particle module's three components to the content registry, pairing text names
 * with the members and methods they stand for. One call to RegisterParticleComponents does it all:
 * the enum names first, then each component's own table.
 */
#include "engine/particles/ParticleComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

void RegisterParticleComponents(ComponentRegistry& registry) {
    // A value added to ParticleShape or ForceFieldShape needs its own pair here to have a name.
    EnumNames<ParticleShape>::Set("ParticleShape", {{"CONE", ParticleShape::CONE}, {"SPHERE", ParticleShape::SPHERE}});
    EnumNames<ForceFieldShape>::Set("ForceFieldShape",
                                    {{"SPHERE", ForceFieldShape::SPHERE}, {"BOX", ForceFieldShape::BOX}});
    // The strings are separate from the C++ names, so renaming a member does not change its
    // registered name. The ParticleRange fields (startLifetime, startSpeed, startSize) take a
    // number or a [min, max] pair through their FieldCodec.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("externalForces", &ParticleSystem::externalForces)
        .Field("collision", &ParticleSystem::collision)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Field("bounce", &ParticleSystem::bounce)
        .Field("dampen", &ParticleSystem::dampen)
        .Field("lifetimeLoss", &ParticleSystem::lifetimeLoss)
        .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
    // The material belongs to the Renderer base class. ParticleSystem is required because Draw
    // takes its particles from the one on the same object and draws nothing without it.
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer")
        .Field("material", &Renderer::material)
        .Requires<ParticleSystem>();
    // Radius matters only to a SPHERE and size only to a BOX. The direction is three separate
    // numbers that Prepare joins into one vector.
    registry.Register<ParticleForceField>("ParticleForceField")
        .Field("shape", &ParticleForceField::shape)
        .Field("radius", &ParticleForceField::radius)
        .Field("size", &ParticleForceField::size)
        .Field("directionX", &ParticleForceField::directionX)
        .Field("directionY", &ParticleForceField::directionY)
        .Field("directionZ", &ParticleForceField::directionZ)
        .Field("gravity", &ParticleForceField::gravity);
}

}  // namespace engine
