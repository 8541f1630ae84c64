/*
 * Tests the character controller as a component in a scene: walking into walls, pushing bodies,
 * setting off triggers and landing. The fixture's walker moves the controller on each physics
 * step, and tests with exact single moves leave its step at its initial value and call Move
 * themselves. Contacts are checked through the scene's log, the recorder on the player and the
 * controller's own state.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::PhysicsScene;

namespace {

// Walks along `step` every physics step, as a joystick-driven character does.
class Walker : public Behaviour {
public:
    Vec3 step;
    // The field is a velocity in units per second: 10 at a physics step of 0.02 seconds moves the
    // character 0.2.
    void OnPhysicsStep() override { GetComponent<CharacterController>()->Move(step * Time::DeltaTime()); }
};

// Gives loose bodies it walks into 5 times the move direction as a change of velocity.
class Pusher : public Behaviour {
public:
    void OnControllerHit(const ControllerHit& hit) override {
        // Hits on plain colliders carry no rigidbody, so the null check must come before the
        // kinematic one.
        if (hit.rigidbody && !hit.rigidbody->IsKinematic())
            hit.rigidbody->AddForce(hit.moveDirection * 5.0f, ForceMode::VELOCITY_CHANGE);
    }
};

class CharacterScene : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& o = s.Object("Player", {0, 1, 0});
        controller = &o.AddComponent<CharacterController>();
        walker = &o.AddComponent<Walker>();
    }
    Vec3 Position() const { return controller->GetTransform().Position(); }

    PhysicsScene s;
    CharacterController* controller = nullptr;
    Walker* walker = nullptr;
};

}  // namespace

TEST_F(CharacterScene, WalksIntoAWallStopsAndSlides) {
    s.Box("Wall", {2.5f, 1, 0}, {1, 4, 20});
    walker->step = {10, 0, 0};
    s.Step(50);
    // The wall's near face is at 2.5 - 0.5 = 2, and the capsule's radius of 0.5 stops the centre
    // at 1.5. The lower bound allows for the small skin gap kept in front of surfaces.
    EXPECT_LE(Position().x, 1.5f);
    EXPECT_GT(Position().x, 1.5f - 2 * CollideAndSlide::kSkin);
    EXPECT_LT(controller->Velocity().Length(), 0.1f) << "stopped";
    // Seven free steps of 0.2 reach x = 1.4; each of the other 43 moves touches the wall once.
    EXPECT_EQ(s.Log().Count("Player.ControllerHit(Wall)"), 43);

    walker->step = Vec3(1, 0, 1).Normalized() * 10.0f;
    float z = Position().z;
    s.Step(10);
    EXPECT_LE(Position().x, 1.5f);
    // Ten steps of 0.02 seconds at 10 / sqrt(2) along z make about 1.41. The part of the motion
    // into the wall is lost, not turned into extra speed along it.
    EXPECT_NEAR(Position().z - z, 10 * 0.02f * 10.0f / std::sqrt(2.0f), 1e-2f) << "slides along the wall";
    EXPECT_NEAR(controller->Velocity().z, 10.0f / std::sqrt(2.0f), 1e-2f);
    EXPECT_NEAR(controller->Velocity().x, 0.0f, 1e-2f);
    const ControllerHit& hit = controller->Object().GetComponent<ContactRecorder>()->lastHit;
    EXPECT_EQ(hit.controller, controller);
    EXPECT_EQ(hit.object, s.world.GetScene().Find("/Wall"));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(CharacterScene, NeverTunnelsThroughAThinWall) {
    s.Box("Wall", {1, 1, 0}, {0.02f, 4, 4});
    walker->step = {10, 0, 0};
    s.Step(100);
    // Each step of 0.2 is ten times the wall's thickness. The limit is the near face at 0.99 less
    // the radius, 0.49.
    EXPECT_LT(Position().x, 1.0f - 0.01f - 0.5f + 1e-4f);
}

TEST_F(CharacterScene, PushesLooseBodiesOnlyAndTriggersSeeIt) {
    controller->Object().AddComponent<Pusher>();
    auto& crate = s.Box("Crate", {2, 1, 0}, {1, 1, 1});
    auto& crateBody = crate.Object().AddComponent<Rigidbody>();
    crateBody.useGravity = false;
    auto& post = s.Box("Post", {-2, 1, 0}, {1, 1, 1});
    post.Object().AddComponent<Rigidbody>().isKinematic = true;
    s.Box("Pad", {0, 1, 4}, {1, 1, 1}, true);

    walker->step = {10, 0, 0};
    s.Step(8);
    EXPECT_GT(s.Log().Count("Player.ControllerHit(Crate)"), 0);
    // The pusher gives 5 per hit along the move direction, so a single push is enough to pass 4.
    EXPECT_GT(crateBody.Velocity().x, 4.0f);

    walker->step = {-10, 0, 0};
    s.Step(40);
    EXPECT_GT(s.Log().Count("Player.ControllerHit(Post)"), 0);
    EXPECT_EQ(post.GetTransform().Position(), Vec3(-2, 1, 0));
    // The post's face is at -1.5 and the radius adds 0.5, so the centre stops near -1.
    EXPECT_NEAR(Position().x, -2 + 0.5f + 0.5f, 2 * CollideAndSlide::kSkin);

    walker->step = {0, 0, 0};
    controller->GetTransform().SetPosition({0, 1, 4});  // a spawn point on the pad
    s.Step();
    EXPECT_EQ(s.Log().Count("Pad.TriggerEnter(Player)"), 1);
    EXPECT_EQ(s.Log().Count("Player.TriggerEnter(Pad)"), 1);
}

TEST_F(CharacterScene, MovesFromWhereverTheObjectWasPut) {
    s.Box("Wall", {2.5f, 1, 10}, {1, 4, 4});
    controller->GetTransform().SetPosition({0, 1, 10});
    // No physics step runs between placing the object and this move, so Move itself has to start
    // from the new position.
    controller->Move({5, 0, 0});
    EXPECT_LE(Position().x, 1.5f) << "the wall at the new place stops it";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 1, 10}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, controller) << "queries see the character where it moved at once";
}

TEST_F(CharacterScene, ADisabledControllerDoesNotMove) {
    controller->SetEnabled(false);
    controller->Move({1, 0, 0});
    EXPECT_EQ(Position(), Vec3(0, 1, 0));
    controller->SetEnabled(true);
    controller->Move({1, 0, 0});
    EXPECT_EQ(Position(), Vec3(1, 1, 0));
}

TEST_F(CharacterScene, LandsOnTheGround) {
    s.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // The floor was only just created and no step has run, so its collider is synced before the
    // move that must land on it.
    PhysicsSystem::SyncTransforms();
    controller->Move({0, -3, 0});
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Position().y, 1.0f, 2 * CollideAndSlide::kSkin);
    // Grounded describes the latest move: a level one does not touch the floor and clears it.
    controller->Move({1, 0, 0});
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterScene, ItsOwnChildCollidersNeitherBlockNorTouchIt) {
    SceneObject& hat = s.world.Create("Hat", &controller->GetTransform());
    // Puts the hat in the path of the move to the right, where it would block if it were not the
    // character's own child.
    hat.GetTransform().SetLocalPosition({0.6f, 0, 0});
    hat.AddComponent<BoxCollider>();
    SceneObject& aura = s.world.Create("Aura", &controller->GetTransform());
    aura.AddComponent<ContactRecorder>();
    aura.AddComponent<SphereCollider>().SetIsTrigger(true);
    s.Step();
    controller->Move({3, 0, 0});
    EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
    EXPECT_EQ(s.Log().Count("Player.ControllerHit(Hat)"), 0);
    s.Step();
    EXPECT_TRUE(s.Log().Entries().empty());
}
