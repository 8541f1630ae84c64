/*
 * Runs a fan with an upward, a downward and a zero wind force, and checks both the direction it
 * writes to its force field and the speed that one particle gains there in a second.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "game/people/Fan.h"
#include "tests/game/people/GuardScene.h"

using namespace engine;
using Brindle::Puffgrove::Fan;
using guard_test::GuardScene;

TEST(Fans, PushTheParticlesInTheirFieldUpOrDownFromTheStart) {
    struct Case {
        float windForce;
        float sign;  // of the particles' vertical speed after a second
    };
    constexpr Case kCases[] = {{4, 1}, {-4, -1}, {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.windForce);
        GuardScene scene;
        SceneObject& o = scene.Create("Fan");
        auto& field = o.AddComponent<ParticleForceField>();
        field.radius = 20;
        field.directionY = 7;  // a designer's old value, replaced on start
        auto& fan = o.AddComponent<Fan>();
        fan.windForce = c.windForce;
        fan.windSystem = &field;

        SceneObject& cloud = scene.Create("Cloud");
        cloud.SetActive(false);
        auto& particles = cloud.AddComponent<ParticleSystem>();
        // With no speed of its own and no emission, the single particle emitted below can only
        // move because of the field; its lifetime of 100 outlasts the run.
        particles.startSpeed = 0;
        particles.emissionRate = 0;
        particles.startLifetime = 100;
        particles.shapeRadius = 0;
        cloud.SetActive(true);

        // The fan replaces the field's 7 within this frame, before the particle exists.
        scene.Frame();
        EXPECT_EQ(field.directionY, c.windForce);
        particles.Emit(1);
        scene.RunSeconds(1);
        ASSERT_EQ(particles.ParticleCount(), 1);
        float vy = particles.Velocities()[0].y;
        // Still air must leave the speed at exactly zero; a force of 4 should give about 4 after
        // one second, within 0.2 for stepping.
        if (c.sign == 0) EXPECT_EQ(vy, 0);
        else EXPECT_NEAR(vy, c.windForce, 0.2f);
    }
}
