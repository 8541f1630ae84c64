/*
 * Checks that the particle renderer counts as visible only when live particles are in the camera's
 * view. Particles are emitted by hand and a frame is run before each look at the flag, first with
 * none, then in front of the camera, then behind it.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(ParticleSystemRenderer, DrawsTheCloudOnlyWhileItHasParticlesInView) {
    NullRenderer device;
    RenderSystem render(device);  // outlives the runtime, which calls it while unloading
    ParticleSystemsSystem particles;
    TestWorld world;
    world.runtime.AddSystem(&particles);
    world.runtime.AddSystem(&render);
    SceneObject& cam = world.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();

    SceneObject& cloud = world.Create("Cloud");
    cloud.SetActive(false);
    auto& system = cloud.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    // Without speed the particles stay where they were emitted, so the emitter's position alone
    // decides whether they are in view.
    system.startSpeed = 0;
    auto& renderer = cloud.AddComponent<ParticleSystemRenderer>();
    cloud.SetActive(true);

    world.Frame();
    EXPECT_FALSE(renderer.IsVisible());
    system.Emit(20);
    world.Frame();
    EXPECT_TRUE(renderer.IsVisible());
    cloud.GetTransform().SetPosition({0, 0, -40});  // new particles behind the camera
    // The old particles do not follow the emitter, so they must go or they would keep the cloud
    // visible.
    system.Clear();
    system.Emit(5);
    world.Frame();
    EXPECT_FALSE(renderer.IsVisible());
}
