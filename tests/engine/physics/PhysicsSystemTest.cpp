/*
 * Runs the physics system inside a full runtime and checks what scene objects notice of it:
 * notifications arriving at behaviours, colliders following transforms and fields, and queries
 * answering with components. Most tests place objects through PhysicsScene, advance fixed steps
 * and compare the shared event log, where the order of entries counts as well as their number.
 * Changes to an object reach the queries at the next step or through Physics::SyncTransforms.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::PhysicsScene;
using Entries = std::vector<std::string>;

// The ball slides from x = 5 to x = -5 in steps of 0.1 and overlaps the area for about thirty of
// them. Comparing the whole log also proves that nothing is repeated while the overlap lasts.
TEST(PhysicsSystem, TriggerEntryAndExitReachBothObjectsOncePerPair) {
    PhysicsScene s;
    s.Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    auto& ball = s.Ball("Ball", {5, 0, 0}, 0.5f);
    for (int i = 0; i <= 100; ++i) {
        ball.GetTransform().SetPosition({5.0f - i * 0.1f, 0, 0});
        s.Step();
    }
    EXPECT_EQ(s.Log().Entries(), (Entries{"Area.TriggerEnter(Ball)", "Ball.TriggerEnter(Area)",
                                          "Area.TriggerExit(Ball)", "Ball.TriggerExit(Area)"}));
}

TEST(PhysicsSystem, LeavingTheWorldEndsPairsForTheSideThatStays) {
    // Without its collider the object itself is still there to hear of the end.
    struct Case { const char* what; void (*leave)(SceneObject&); bool objectStays; };
    // The lambdas capture nothing, so they convert to the plain function pointers the struct
    // holds.
    const Case kCases[] = {
        {"deactivated", [](SceneObject& o) { o.SetActive(false); }, false},
        {"destroyed", [](SceneObject& o) { o.GetScene()->Destroy(o); }, false},
        {"collider disabled", [](SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }, true},
        {"collider destroyed", [](SceneObject& o) { o.GetScene()->Destroy(*o.GetComponent<Collider>()); }, true},
    };
    for (const Case& c : kCases) {
        PhysicsScene s;
        // The log is shared by all cases of the loop, so entries of the previous case are dropped
        // first.
        s.Log().Clear();
        s.Box("Area", {0, 0, 0}, {2, 2, 2}, true);
        auto& ball = s.Ball("Ball", {0, 0, 0}, 0.5f);
        // The pair has to exist before the ball leaves, otherwise there would be no exit to
        // report.
        s.Step();
        c.leave(ball.Object());
        // One step is enough for the exit; the further ones would show a repeated one.
        s.Step(3);
        Entries expected{"Area.TriggerEnter(Ball)", "Ball.TriggerEnter(Area)", "Area.TriggerExit(Ball)"};
        if (c.objectStays) expected.push_back("Ball.TriggerExit(Area)");
        EXPECT_EQ(s.Log().Entries(), expected) << c.what;
    }
}

TEST(PhysicsSystem, ComingBackBeginsANewPair) {
    PhysicsScene s;
    s.Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    auto& ball = s.Ball("Ball", {0, 0, 0}, 0.5f);
    s.Step();
    ball.Object().SetActive(false);
    s.Step();
    ball.Object().SetActive(true);
    s.Step();
    // Two entries around a single exit: coming back counts as a new pair, not as the old one
    // resumed.
    EXPECT_EQ(s.Log().Count("Area.TriggerEnter(Ball)"), 2);
    EXPECT_EQ(s.Log().Count("Area.TriggerExit(Ball)"), 1);
}

TEST(PhysicsSystem, AHandlerMayDestroyWhatItTouches) {
    // Eats whatever enters: the food's own exit must still arrive safely.
    class Eater : public Behaviour {
    public:
        // Destroys the other object in the middle of delivery, while notifications for the same
        // step are still due.
        void OnTriggerEnter(Collider& other) override { other.Object().GetScene()->Destroy(other.Object()); }
    };
    PhysicsScene s;
    auto& mouth = s.Box("Mouth", {0, 0, 0}, {2, 2, 2}, true);
    mouth.Object().AddComponent<Eater>();
    s.Ball("Food", {0, 0, 0}, 0.5f);
    s.Ball("More", {0.5f, 0, 0}, 0.5f);
    s.Step(3);
    // Food and More log nothing themselves, since each is destroyed while Mouth is being told of
    // it. The exit lines still contain their names, so a destroyed object must stay readable until
    // its exit is delivered.
    EXPECT_EQ(s.Log().Entries(), (Entries{"Mouth.TriggerEnter(Food)", "Mouth.TriggerEnter(More)",
                                          "Mouth.TriggerExit(Food)", "Mouth.TriggerExit(More)"}));
}

TEST(PhysicsSystem, CollisionEntryTellsEachSideAboutTheOther) {
    PhysicsScene s;
    s.Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& ball = s.Ball("Ball", {0, 2, 0}, 0.5f);
    Rigidbody& body = ball.Object().AddComponent<Rigidbody>();
    // Two seconds, while the fall of 1.5 to the floor's top at y = 0 takes a little over half a
    // second; the rest shows that lying still adds no entries.
    s.Step(100);
    EXPECT_EQ(s.Log().Entries(), (Entries{"Floor.CollisionEnter(Ball)", "Ball.CollisionEnter(Floor)"}));
    const Collision& onBall = ball.Object().GetComponent<ContactRecorder>()->lastCollision;
    // Floor has a collider but no Rigidbody, so the ball is told of none.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_GT(onBall.normal.y, 0.99f) << "from the floor towards the ball";
    // Seen from the ball, its own downward motion counts, hence the negative sign.
    EXPECT_LT(onBall.relativeVelocity.y, -1.0f);
    const Collision& onFloor = s.world.GetScene().Find("/Floor")->GetComponent<ContactRecorder>()->lastCollision;
    EXPECT_EQ(onFloor.rigidbody, &body);
    EXPECT_EQ(onFloor.collider, &ball);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "the object follows its body";
}

TEST(PhysicsSystem, SceneReloadDropsContactsOfTheOldScene) {
    PhysicsScene s;
    s.Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    s.Ball("Ball", {0, 0, 0}, 0.5f);
    s.Step();
    s.world.runtime.LoadEmptyScene("Next");
    // Cleared after the load, so only notifications that arrive later in the new scene would fail
    // the test.
    s.Log().Clear();
    s.Step(2);
    EXPECT_TRUE(s.Log().Entries().empty());
    EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), 0);
}

TEST(PhysicsSystem, CollidersFollowTheirObjectsAndFields) {
    PhysicsScene s;
    auto& box = s.Box("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.object, &box.Object());
    // The box is centred at z = 5 and 1 deep, so its near face is at 4.5.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);

    box.GetTransform().SetPosition({0, 0, 10});
    box.size = {1, 1, 3};
    box.center = {0, 0, -1};
    s.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Centre 10 - 1 = 9 less half the depth, 1.5, gives 7.5; position, size and centre have all
    // been picked up by the step.
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);

    box.GetTransform().SetLocalScale({1, 1, 2});
    box.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    // Brings the changed transform to the physics side without advancing time.
    Physics::SyncTransforms();
    // Turned a quarter about y, the box's z (3 * 2 long, centre 2 back) now lies along x.
    engine::Bounds b = box.Bounds();
    EXPECT_NEAR(b.Min().x, -2 - 3, 1e-4f);
    EXPECT_NEAR(b.Max().x, -2 + 3, 1e-4f);
    EXPECT_NEAR(b.Size().z, 1.0f, 1e-4f);

    box.Object().SetLayer(9);
    Physics::SyncTransforms();
    // The same ray misses when layer 9 is masked out and hits when it is the only layer let in.
    EXPECT_FALSE(Physics::Raycast({-10, 0, 10}, {1, 0, 0}, 100, ~(1u << 9), hit));
    EXPECT_TRUE(Physics::Raycast({-10, 0, 10}, {1, 0, 0}, 100, 1u << 9, hit));
    box.SetEnabled(false);
    // Disabling takes effect at once, with neither a step nor a sync in between, and leaves empty
    // bounds.
    EXPECT_FALSE(Physics::Raycast({-10, 0, 10}, {1, 0, 0}, 100, kAllLayers, hit));
    EXPECT_EQ(box.Bounds().Size(), Vec3::Zero());
}

TEST(PhysicsSystem, IgnoreRaycastLayerIsSkippedByDefault) {
    PhysicsScene s;
    auto& box = s.Box("Box", {0, 0, 5}, {1, 1, 1});
    box.Object().SetLayer(2);
    Physics::SyncTransforms();
    RaycastHit hit;
    // The short overload leaves out layer 2; passing kAllLayers brings it back. The overlap
    // queries below behave alike.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers));
    Collider* buffer[2];
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1, buffer), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1, kAllLayers, buffer, 2), 1);
    EXPECT_EQ(buffer[0], &box);
}

TEST(PhysicsSystem, ClonesRegisterOnTheirOwn) {
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    PhysicsScene s;
    auto& original = s.Box("Crate", {0, 0, 5}, {2, 2, 2}, true);
    SceneObject& copy = s.world.GetScene().Instantiate(original.Object(), Vec3{0, 0, 10}, Quat::Identity());
    auto* cloned = copy.GetComponent<BoxCollider>();
    ASSERT_NE(cloned, nullptr);
    // The clone needs a handle of its own: sharing the original's would tie both components to one
    // collider.
    EXPECT_NE(cloned->Handle(), nullptr);
    EXPECT_NE(cloned->Handle(), original.Handle());
    EXPECT_TRUE(cloned->IsTrigger());
    EXPECT_EQ(cloned->size, Vec3(2, 2, 2));
    EXPECT_NEAR(cloned->Bounds().center.z, 10.0f, 1e-5f);
}
