/*
 * Tests the particle system through whole runtime frames: emission, motion, lifetime, collision
 * and force fields. The fixture builds an inactive emitter with plain settings, a test changes the
 * fields it needs, and Start activates the object. Frames have a fixed length, so counts and
 * positions can be worked out by hand. A particle first moves in the frame after the one that
 * emits it, so n frames give a particle from the first frame n - 1 moves. Collision messages go
 * through the shared log, which SetUp clears.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// At 20 frames a second, a speed of 10 covers 0.5 units per frame and a rate of 20 emits one
// particle per frame.
constexpr double kFrame = 0.05;

class HitRecorder : public Component {
public:
    void OnParticleHit(SceneObject& other) override { Log().Add("hit " + other.Name()); }
};

// A runtime with particles and physics, and one emitter at the origin facing +z.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        world.runtime.AddSystem(&physics);
        world.runtime.AddSystem(&particles);
        emitterObject = &world.Create("Emitter");
        // Kept inactive so that the fields a test sets are in place before the system first plays.
        emitterObject->SetActive(false);
        system = &emitterObject->AddComponent<ParticleSystem>();
        system->randomSeed = 7;
        // Long enough that no particle dies of age unless a test shortens it. With the rate at 0
        // and the shape closed to a point and a line, particles come only from what the test asks
        // for and fly straight along +z.
        system->startLifetime = 100;
        system->emissionRate = 0;
        system->shapeRadius = 0;
        system->shapeAngle = 0;
    }

    // Activates the emitter once the test has set its fields.
    ParticleSystem& Start() {
        emitterObject->SetActive(true);
        return *system;
    }

    SceneObject& Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false) {
        SceneObject& o = world.Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        // Comes last, once position, size and trigger flag are set, so that physics has the
        // finished box before the next frame.
        Physics::SyncTransforms();
        return o;
    }

    PhysicsSystem physics;  // outlives the runtime, which tells it when the scene unloads
    ParticleSystemsSystem particles;
    TestWorld world;
    SceneObject* emitterObject = nullptr;
    ParticleSystem* system = nullptr;
};

}  // namespace

TEST_F(Particles, RateAndBurstsEmitOverEachCycle) {
    system->emissionRate = 10;
    system->duration = 1;
    system->bursts = {{0.0f, 5}, {0.5f, 3}};
    Start();
    struct Case { int frames; int count; };
    // 20 frames a second: the rate adds one particle every other frame.
    constexpr Case kCases[] = {{1, 5}, {9, 9}, {11, 13}, {20, 18}, {21, 23}, {40, 36}};
    int done = 0;
    for (const Case& c : kCases) {
        world.RunFrames(c.frames - done, kFrame);
        done = c.frames;
        EXPECT_EQ(system->ParticleCount(), c.count) << "after " << c.frames << " frames";
    }
}

TEST_F(Particles, StartSpeedIsPickedBetweenTheTwoConstants) {
    system->startSpeed = {2, 3};
    system->bursts = {{0.0f, 200}};
    system->shapeAngle = 30;
    Start();
    world.Frame(kFrame);
    ASSERT_EQ(system->ParticleCount(), 200);
    // The starting values lie outside the possible results, so the first particle replaces them.
    // The loose bounds below prove that the speeds and angles spread over their range and are not
    // all the same.
    float lo = 10, hi = 0, widest = 0;
    for (Vec3 v : system->Velocities()) {
        lo = std::fmin(lo, v.Length());
        hi = std::fmax(hi, v.Length());
        widest = std::fmax(widest, Vec3::Angle(v, Vec3::Forward()));
    }
    EXPECT_GE(lo, 2.0f - 1e-4f);
    EXPECT_LE(hi, 3.0f + 1e-4f);
    EXPECT_LT(lo, 2.2f);
    EXPECT_GT(hi, 2.8f);
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 20.0f);
}

TEST_F(Particles, ChangedSpeedsApplyToParticlesEmittedAfterwards) {
    system->startSpeed = 1;
    // One particle per frame, so index 0 was emitted at the old speed and index 1 at the new one.
    system->emissionRate = 20;
    Start();
    world.Frame(kFrame);
    system->startSpeed = 4;
    world.Frame(kFrame);
    ASSERT_EQ(system->ParticleCount(), 2);
    EXPECT_NEAR(system->Velocities()[0].Length(), 1, 1e-4f);
    EXPECT_NEAR(system->Velocities()[1].Length(), 4, 1e-4f);
}

TEST_F(Particles, ParticlesMoveInWorldSpaceFromTheEmitterPose) {
    emitterObject->GetTransform().SetPosition({1, 2, 3});
    emitterObject->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    system->startSpeed = 10;
    system->bursts = {{0.0f, 1}};
    Start();
    world.Frame(kFrame);
    // Moving the emitter afterwards leaves the particle where it was.
    emitterObject->GetTransform().SetPosition({-5, 0, 0});
    world.RunFrames(2, kFrame);
    ASSERT_EQ(system->ParticleCount(), 1);
    Vec3 p = system->Positions()[0];
    // The quarter turn about y points the emitter along +x. Two moves of 0.5 from x = 1 give 2,
    // while y and z keep the emitter's old values.
    EXPECT_NEAR(p.x, 2, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
    EXPECT_NEAR(p.z, 3, 1e-3f);
}

TEST_F(Particles, StopEndsEmissionButParticlesLiveOn) {
    system->emissionRate = 20;
    Start();
    world.RunFrames(4, kFrame);
    EXPECT_TRUE(system->IsPlaying());
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    // Four more frames would bring the count to 8 if Stop did not end emission.
    world.RunFrames(4, kFrame);
    EXPECT_EQ(system->ParticleCount(), 4);
    system->Play();
    world.RunFrames(2, kFrame);
    EXPECT_EQ(system->ParticleCount(), 6);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, PlayWhilePlayingKeepsTheCycleGoing) {
    system->duration = 1;
    system->bursts = {{0.0f, 2}};
    Start();
    world.RunFrames(5, kFrame);
    system->Play();
    // Five frames of 0.05 make 0.25. A restart would set the time back to 0 and fire the burst at
    // 0 again, giving 4 particles in the next frame.
    EXPECT_NEAR(system->Time(), 0.25f, 1e-4f);
    world.Frame(kFrame);
    EXPECT_EQ(system->ParticleCount(), 2);
}

TEST_F(Particles, OneCycleSystemStopsPlayingWhenItsLastParticleDies) {
    system->looping = false;
    system->duration = 0.2f;
    system->startLifetime = 0.5f;
    system->bursts = {{0.0f, 3}};
    Start();
    // After 0.4 seconds the 0.2 second cycle is over, but the particles live for 0.5. The system
    // therefore counts as playing without emitting, until the three frames below carry them past
    // their end.
    world.RunFrames(8, kFrame);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 3);
    world.RunFrames(3, kFrame);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(Particles, MaxParticlesCapsTheCloud) {
    system->maxParticles = 10;
    system->bursts = {{0.0f, 25}};
    Start();
    world.Frame(kFrame);
    EXPECT_EQ(system->ParticleCount(), 10);
}

TEST_F(Particles, SizeAndColourFollowTheLifetime) {
    system->startLifetime = 1;
    system->startSize = 2;
    system->endSizeScale = 0;
    system->fadeOut = true;
    system->startColor = {1, 0.5f, 0, 1};
    system->bursts = {{0.0f, 1}};
    Start();
    world.Frame(kFrame);   // emitted
    world.RunFrames(5, kFrame);  // a quarter of its life
    ASSERT_EQ(system->ParticleCount(), 1);
    // At a quarter of its life the scale has gone a quarter of the way from 1 to 0, so the size is
    // 2 * 0.75 = 1.5. Alpha fades by the same factor, and the other channels stay as they were.
    EXPECT_NEAR(system->Sizes()[0], 1.5f, 1e-3f);
    EXPECT_NEAR(system->Colors()[0].a, 0.75f, 1e-3f);
    EXPECT_NEAR(system->Colors()[0].g, 0.5f, 1e-6f);
}

TEST_F(Particles, GravityModifierScalesWorldGravity) {
    system->startSpeed = 0;
    system->gravityModifier = 0.5f;
    system->bursts = {{0.0f, 1}};
    Start();
    world.Frame(kFrame);
    world.RunFrames(10, kFrame);
    ASSERT_EQ(system->ParticleCount(), 1);
    // The first 0.5 is the modifier, the second the half second that ten frames of falling take.
    EXPECT_NEAR(system->Velocities()[0].y, Physics::Gravity().y * 0.5f * 0.5f, 1e-3f);
}

TEST_F(Particles, HitsAreReportedOncePerParticleAndColliderAndStopAtTheSurface) {
    emitterObject->AddComponent<HitRecorder>();
    Box("Wall", {0, 0, 3}, {10, 10, 0.2f});
    system->startSpeed = 10;
    system->collision = true;
    system->bursts = {{0.0f, 4}};
    Start();
    // The near face at z = 2.9 is reached on the sixth move. The remaining frames keep the
    // particles at the wall, where a repeated report would push the count above 4.
    world.RunFrames(20, kFrame);
    EXPECT_EQ(Log().Count("hit Wall"), 4);
    ASSERT_EQ(system->ParticleCount(), 4);
    for (Vec3 p : system->Positions()) EXPECT_NEAR(p.z, 2.9f, 0.01f);
}

TEST_F(Particles, EveryComponentOnTheSystemsObjectHearsTheHitAndItsObject) {
    emitterObject->AddComponent<HitRecorder>();
    // The disabled recorder must hear the hit too: one particle and two recorders make two log
    // entries.
    emitterObject->AddComponent<HitRecorder>().SetEnabled(false);
    SceneObject& person = world.Create("Person");
    person.GetTransform().SetPosition({0, 0, 2});
    person.AddComponent<SphereCollider>().radius = 0.5f;
    Physics::SyncTransforms();
    system->startSpeed = 10;
    system->collision = true;
    system->lifetimeLoss = 1;
    system->bursts = {{0.0f, 1}};
    Start();
    world.RunFrames(10, kFrame);
    EXPECT_EQ(Log().Count("hit Person"), 2);
    // Losing its whole lifetime on impact, the particle dies where it hit.
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, CollisionSeesOnlyTheChosenLayersAndNeverTriggers) {
    emitterObject->AddComponent<HitRecorder>();
    Box("Glass", {0, 0, 2}, {10, 10, 0.2f}, 9);
    Box("Zone", {0, 0, 3}, {10, 10, 0.2f}, 0, true);
    Box("Wall", {0, 0, 4}, {10, 10, 0.2f}, 0);
    system->startSpeed = 10;
    system->collision = true;
    // Clears bit 9, the layer of the glass, and leaves the other layers set.
    system->collidesWith = kAllLayers & ~(1u << 9);
    system->bursts = {{0.0f, 1}};
    Start();
    world.RunFrames(20, kFrame);
    // Comparing the whole log also proves that neither the glass nor the trigger zone, both
    // crossed on the way, was reported.
    EXPECT_EQ(Log().Entries(), std::vector<std::string>{"hit Wall"});
}

TEST_F(Particles, BounceSendsParticlesBack) {
    Box("Wall", {0, 0, 3}, {10, 10, 0.2f});
    system->startSpeed = 10;
    system->collision = true;
    system->bounce = 1;
    system->bursts = {{0.0f, 1}};
    Start();
    // Seven moves would reach z = 3.5 with no wall. The bounce at 2.9 turns the velocity round at
    // full speed.
    world.RunFrames(8, kFrame);
    ASSERT_EQ(system->ParticleCount(), 1);
    EXPECT_NEAR(system->Velocities()[0].z, -10, 1e-3f);
    EXPECT_LT(system->Positions()[0].z, 2.9f);
}

TEST_F(Particles, ForceFieldPushesOnlyTheParticlesInsideIt) {
    SceneObject& fan = world.Create("Fan");
    fan.GetTransform().SetPosition({0, 0, 5.25f});
    auto& field = fan.AddComponent<ParticleForceField>();
    field.shape = ForceFieldShape::BOX;
    // Centred at 5.25, the box spans z from 3.25 to 7.25.
    field.size = {4, 4, 4};
    field.directionY = 8;
    system->startSpeed = 10;
    system->bursts = {{0.0f, 1}};
    Start();
    world.RunFrames(3, kFrame);  // z = 1.0, outside
    ASSERT_EQ(system->ParticleCount(), 1);
    EXPECT_NEAR(system->Velocities()[0].y, 0, 1e-6f);
    world.RunFrames(5, kFrame);  // z = 3.5, inside from z = 3.25 on
    EXPECT_NEAR(system->Velocities()[0].y, 0, 1e-6f);
    world.RunFrames(2, kFrame);  // two frames that start inside
    EXPECT_NEAR(system->Velocities()[0].y, 8 * 0.1f, 1e-4f);
    // The particle is still inside the box at this point, so an unchanged velocity shows that a
    // disabled field no longer pushes.
    field.SetEnabled(false);
    world.RunFrames(2, kFrame);
    EXPECT_NEAR(system->Velocities()[0].y, 8 * 0.1f, 1e-4f);
}

TEST_F(Particles, FieldDirectionTurnsWithTheFieldAndSystemsCanOptOut) {
    SceneObject& fan = world.Create("Fan");
    fan.GetTransform().SetRotation(Quat::Euler(0, 0, 90));
    auto& field = fan.AddComponent<ParticleForceField>();
    field.radius = 50;
    field.directionY = 4;
    system->startSpeed = 0;
    system->bursts = {{0.0f, 1}};
    Start();
    world.RunFrames(6, kFrame);
    ASSERT_EQ(system->ParticleCount(), 1);
    // A quarter turn about z carries the field's y axis to -x. One frame emits and five push for
    // 0.25 seconds, so the speed gained is 4 * 0.25 = 1, along -x.
    Vec3 expected = Quat::Euler(0, 0, 90) * Vec3{0, 4 * 0.25f, 0};
    EXPECT_NEAR(system->Velocities()[0].x, expected.x, 1e-4f);
    EXPECT_NEAR(system->Velocities()[0].y, expected.y, 1e-4f);
    system->externalForces = false;
    Vec3 before = system->Velocities()[0];
    world.RunFrames(3, kFrame);
    EXPECT_EQ(system->Velocities()[0], before);
}

TEST_F(Particles, DisabledSystemFreezesAndDestroyedOneIsForgotten) {
    system->emissionRate = 20;
    Start();
    world.RunFrames(3, kFrame);
    system->SetEnabled(false);
    world.RunFrames(3, kFrame);
    EXPECT_EQ(system->ParticleCount(), 3);
    system->SetEnabled(true);
    // Only one particle is added, so the time spent disabled is not made up for.
    world.RunFrames(1, kFrame);
    EXPECT_EQ(system->ParticleCount(), 4);
    world.GetScene().Destroy(*emitterObject);
    // The list must be empty straight after Destroy. The frames that follow then run with no
    // emitter left.
    EXPECT_TRUE(ParticleSystemsSystem::Systems().empty());
    world.RunFrames(2, kFrame);
}
