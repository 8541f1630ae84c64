/*
 * Covers three scene helpers against running physics and render systems: a trigger listener that
 * filters by tag, a dispatcher that fires once when its object is seen, and a ray cast through a
 * screen point. Each test places objects, runs frames so the systems can react, and then reads the
 * log, a counter or the hit result.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/OnVisibleEventDispatcher.h"
#include "framework/core/TriggerListener.h"
#include "framework/core/Utils.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::OnVisibleEventDispatcher;
using Brindle::TriggerListener;
using Brindle::TriggerListenerEventPayload;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// The physics system is declared before the world, so it is destroyed after it: the world's
// runtime holds its address.
struct PhysicsWorld {
    PhysicsWorld() { world.runtime.AddSystem(&physics); }
    // Makes a sphere of radius 0.5, so a ball at x = 5 spans 4.5 to 5.5.
    SceneObject& Ball(const std::string& name, const std::string& tag, Vec3 at) {
        SceneObject& o = world.Create(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        return o;
    }
    PhysicsSystem physics;
    TestWorld world;
};

}  // namespace

TEST(TriggerListenerTest, ReactsToItsTagOnlyOnEntryAndExit) {
    PhysicsWorld w;
    SceneObject& zone = w.world.Create("Zone");
    auto& box = zone.AddComponent<BoxCollider>();
    // Centred on the origin, the box reaches from -1 to 1 on each axis, which leaves both balls
    // clearly outside at the start.
    box.size = {2, 2, 2};
    box.SetIsTrigger(true);
    auto& listener = zone.AddComponent<TriggerListener>();
    listener.SetTargetTag("Player");
    listener.onFire.AddListener([](TriggerListenerEventPayload p) { Log().Add("fire " + p.otherCollider->Name()); });
    listener.onExit.AddListener([](TriggerListenerEventPayload p) { Log().Add("exit " + p.otherCollider->Name()); });

    SceneObject& player = w.Ball("Hero", "Player", {5, 0, 0});
    SceneObject& other = w.Ball("Cat", "Untagged", {-5, 0, 0});
    w.world.RunFrames(2, 0.02);
    EXPECT_TRUE(Log().Entries().empty());

    player.GetTransform().SetPosition({0, 0, 0});
    // Both balls are now inside the zone, but only the one tagged "Player" may be reported. Three
    // frames with a single entry also show that staying inside doesn't fire again.
    other.GetTransform().SetPosition({0.2f, 0, 0});
    w.world.RunFrames(3, 0.02);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"fire Hero"}));

    player.GetTransform().SetPosition({5, 0, 0});
    other.GetTransform().SetPosition({-5, 0, 0});
    // Both leave together, and again only the tagged ball adds an entry.
    w.world.RunFrames(3, 0.02);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"fire Hero", "exit Hero"}));
}

TEST(OnVisibleEventDispatcherTest, RaisesOnceHoweverOftenItReentersTheView) {
    Brindle::RegisterCoreComponents(ComponentRegistry::Instance());
    NullRenderer device;
    RenderSystem render(device);
    TestWorld world;
    world.runtime.AddSystem(&render);
    SceneObject& cam = world.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();

    SceneObject& thing = world.Create("Thing");
    // Far enough away to count as out of view. At the origin the object is 10 units in front of
    // the camera.
    thing.GetTransform().SetPosition({0, 0, 100000});
    thing.AddComponent<MeshFilter>().SetMesh(MeshPrimitives::Shared("Cube"));
    auto& dispatcher = thing.AddComponent<OnVisibleEventDispatcher>();
    ASSERT_NE(thing.GetComponent<MeshRenderer>(), nullptr) << "the dispatcher brings its renderer";
    int raised = 0;
    dispatcher.action.AddListener([&] { ++raised; });
    // Frames must run after each move, since it is the render system that notices whether the
    // object is visible.
    world.RunFrames(2);
    EXPECT_EQ(raised, 0);
    // Enters and leaves the view three times. The dispatcher remembers the first time in
    // activated, so the later entries raise nothing.
    for (int i = 0; i < 3; ++i) {
        thing.GetTransform().SetPosition({0, 0, 0});
        world.RunFrames(2);
        thing.GetTransform().SetPosition({0, 0, 100000});
        world.RunFrames(2);
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(dispatcher.activated);
}

TEST(UtilsTest, TryGetPointHitsTheNearestColliderThroughTheScreenPoint) {
    PhysicsWorld w;
    // The 400 by 400 target puts the middle of the screen at (200, 200), the point used for the
    // ray below.
    NullRenderer device(400, 400);
    RenderSystem render(device);
    w.world.runtime.AddSystem(&render);
    SceneObject& cam = w.world.Create("Main Camera");
    cam.GetTransform().SetPosition({0, 10, 0});
    cam.GetTransform().SetRotation(Quat::Euler(90, 0, 0));  // looking straight down
    auto& camera = cam.AddComponent<Camera>();
    SceneObject& floor = w.world.Create("Floor");
    floor.SetLayer(3);
    // One unit thick around y = 0, so the top face lies at 0.5. The ray from (0, 10, 0) straight
    // down meets it there, at x = 0.
    floor.AddComponent<BoxCollider>().size = {100, 1, 100};
    w.world.RunFrames(1, 0.02);

    RaycastHit hit;
    Vec2 centre{200, 200};
    ASSERT_TRUE(Brindle::Utils::TryGetPoint(hit, centre, 1u << 3, camera));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    // The same ray with only layer 4 in the mask passes the floor, which is on layer 3.
    EXPECT_FALSE(Brindle::Utils::TryGetPoint(hit, centre, 1u << 4, camera));
}
