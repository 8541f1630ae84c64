/*
 * Steps a small physics scene and checks how a Rigidbody moves the object that carries it. The
 * tests set fields, forces or move requests, advance the scene by a number of fixed 0.02 second
 * steps, and then read back the transform and velocity. The order matters, since most changes show
 * only after a step. The last two tests cover which collider a body drives, and what happens when
 * it has none or is switched off.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::PhysicsScene;

TEST(Rigidbody, FallsUnderGravityAndTheObjectFollows) {
    PhysicsScene s;
    auto& ball = s.Ball("Ball", {0, 10, 0}, 0.5f);
    auto& body = ball.Object().AddComponent<Rigidbody>();
    s.Step(50);
    // Each step updates the velocity first and then moves by it, so step k falls 9.81 * 0.02 *
    // 0.02 * k. Over 50 steps k sums to 1275, a fall of about 5.003 rather than the 4.905 of
    // continuous motion.
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-2f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(body.Position().y, ball.GetTransform().Position().y, 1e-5f);

    Physics::SetGravity({0, 0, 0});
    EXPECT_EQ(Physics::Gravity(), Vec3(0, 0, 0));
    float y = ball.GetTransform().Position().y;
    s.Step();
    // Without gravity the body coasts at the speed it had gained, about 0.196 in one step.
    EXPECT_NEAR(ball.GetTransform().Position().y, y - 9.81f * 0.02f, 1e-3f) << "keeps its velocity";
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
}

TEST(Rigidbody, FieldsSetInCodeApplyAtTheNextStep) {
    PhysicsScene s;
    auto& ball = s.Ball("Ball", {0, 10, 0}, 0.5f);
    auto& body = ball.Object().AddComponent<Rigidbody>();
    body.useGravity = false;
    s.Step(10);
    // The comparison is exact because a body without gravity or velocity must not drift at all.
    EXPECT_EQ(ball.GetTransform().Position().y, 10.0f);
    // Gravity is switched back on together with the kinematic flag, so only that flag can be what
    // holds the ball still.
    body.isKinematic = true;
    body.useGravity = true;
    s.Step(10);
    EXPECT_EQ(ball.GetTransform().Position().y, 10.0f) << "kinematic bodies ignore gravity";
    // The setter is used here where the flag was written directly above, so both ways of changing
    // it are covered.
    body.SetIsKinematic(false);
    s.Step();
    EXPECT_LT(ball.GetTransform().Position().y, 10.0f);
}

TEST(Rigidbody, VelocityChangeIgnoresMassAndKinematicBodiesIgnoreIt) {
    PhysicsScene s;
    auto& heavy = s.Ball("Heavy", {0, 0, 0}, 0.5f).Object().AddComponent<Rigidbody>();
    heavy.mass = 50;
    heavy.useGravity = false;
    auto& fixed = s.Ball("Fixed", {5, 0, 0}, 0.5f).Object().AddComponent<Rigidbody>();
    fixed.isKinematic = true;
    // This step lets the mass, gravity and kinematic settings take effect before any force is
    // added.
    s.Step();
    heavy.AddForce({0, 0, 5}, ForceMode::VELOCITY_CHANGE);
    fixed.AddForce({0, 0, 5}, ForceMode::VELOCITY_CHANGE);
    heavy.AddForce({0, 0, 50}, ForceMode::IMPULSE);
    s.Step();
    // The velocity change adds 5 whatever the mass, and the impulse adds 50 / 50 = 1, which makes
    // 6.
    EXPECT_NEAR(heavy.Velocity().z, 6.0f, 1e-4f);
    EXPECT_EQ(fixed.Velocity(), Vec3());
    EXPECT_EQ(fixed.GetTransform().Position(), Vec3(5, 0, 0));
}

TEST(Rigidbody, MovePositionAndRotationGoThroughTheStep) {
    PhysicsScene s;
    auto& box = s.Box("Platform", {0, 0, 0}, {1, 1, 1});
    auto& body = box.Object().AddComponent<Rigidbody>();
    body.isKinematic = true;
    s.Step();
    body.MovePosition({0, 0, 0.5f});
    body.MoveRotation(Quat::Euler(0, 45, 0));
    // The move requests must leave the transform alone until the next step carries them out.
    EXPECT_EQ(box.GetTransform().Position(), Vec3(0, 0, 0));
    s.Step();
    EXPECT_EQ(box.GetTransform().Position(), Vec3(0, 0, 0.5f));
    EXPECT_LT(Quat::Angle(box.GetTransform().Rotation(), Quat::Euler(0, 45, 0)), 0.01f);
    // The kinematic body reports the velocity its move implies: 0.5 in 0.02 seconds is 25.
    EXPECT_NEAR(body.Velocity().z, 25.0f, 1e-2f);
}

TEST(Rigidbody, WithoutABodyTheColliderStaysStatic) {
    PhysicsScene s;
    auto& ball = s.Ball("Ball", {0, 10, 0}, 0.5f);
    auto& body = ball.Object().AddComponent<Rigidbody>();
    s.Step(5);
    // Disabling the body must stop the fall at once and clear its velocity, while the collider
    // stays in the scene.
    body.SetEnabled(false);
    float y = ball.GetTransform().Position().y;
    s.Step(5);
    EXPECT_EQ(ball.GetTransform().Position().y, y);
    EXPECT_EQ(body.Velocity(), Vec3());
    body.SetEnabled(true);
    s.Step(5);
    EXPECT_LT(ball.GetTransform().Position().y, y);

    // A body on an object with no collider has nothing to drive, so gravity does not move the
    // object either.
    auto& lonely = s.Object("Lonely", {0, 0, 0}).AddComponent<Rigidbody>();
    s.Step(5);
    EXPECT_EQ(lonely.BodyCollider(), nullptr);
    EXPECT_EQ(lonely.GetTransform().Position(), Vec3(0, 0, 0));
}

TEST(Rigidbody, TheBodyIsTheFirstColliderInTheWorldAsCollidersComeAndGo) {
    PhysicsScene s;
    auto& first = s.Ball("Ball", {0, 10, 0}, 0.5f);
    SceneObject& object = first.Object();
    auto& body = object.AddComponent<Rigidbody>();
    // Both colliders sit on the same object, and the ball was added first, so it takes precedence
    // whenever it is enabled.
    auto& second = object.AddComponent<BoxCollider>();
    struct Case {
        const char* what;
        bool firstOn, secondOn, bodyOn;
        const Collider* expected;
    };
    // The rows run in order on the same objects, so each one also tests the change from the row
    // before it. Reordering them changes which transitions are covered.
    const Case kCases[] = {
        {"both in the world", true, true, true, &first},
        {"the first one off", false, true, true, &second},
        {"neither", false, false, true, nullptr},
        {"the second one back alone", false, true, true, &second},
        {"the first one back", true, true, true, &first},
        {"the body off", true, true, false, nullptr},
        {"the body back", true, true, true, &first},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        first.SetEnabled(c.firstOn);
        second.SetEnabled(c.secondOn);
        body.SetEnabled(c.bodyOn);
        // Read before the sync: the choice of collider must already be right as soon as the
        // enabled flags change.
        EXPECT_EQ(body.BodyCollider(), c.expected);
        PhysicsSystem::SyncTransforms();
        if (c.expected) {
            // The chosen collider's own handle must be dynamic after the sync, which shows that
            // the role moved to it and was not just recorded in the body.
            EXPECT_EQ(c.expected->Handle()->Body(), BodyType::DYNAMIC);
        }
    }
}
