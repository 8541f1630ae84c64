/*
 * Builds a scene from JSON text and checks that each physics component comes out with the fields
 * the text gave it, and that bad text is refused with a useful message. Both tests register the
 * component types first and then read the text through Load into the scene of a fresh
 * PhysicsScene. Besides the stored fields, the first test checks derived bounds and one raycast,
 * so the loaded colliders must also be known to the physics queries.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// Loads the text between BeginBatch and EndBatch. The name "Physics.json" is only a label here,
// and it comes back in error messages.
void Load(PhysicsScene& s, const std::string& text) {
    Scene& scene = s.world.GetScene();
    scene.BeginBatch();
    SceneFile::LoadSceneText(text, "Physics.json", scene);
    scene.EndBatch();
}

}  // namespace

TEST(PhysicsComponents, SceneFilesDescribeEveryPhysicsComponent) {
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    PhysicsScene s;
    Load(s, R"({"objects": [
      {"name": "Wall", "position": [0, 0, 5], "components": [
        {"type": "BoxCollider", "size": [4, 2, 1], "center": [0, 1, 0]}]},
      {"name": "Food", "position": [3, 0, 0], "components": [
        {"type": "SphereCollider", "radius": 0.25, "isTrigger": true}]},
      {"name": "Person", "position": [-3, 0, 0], "components": [
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 1}]},
      {"name": "Player", "components": [
        {"type": "CharacterController", "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0], "slopeLimit": 30}]},
      {"name": "Crate", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 4, "isKinematic": true, "useGravity": false}]}]})");
    Scene& scene = s.world.GetScene();
    auto* wall = scene.Find("/Wall")->GetComponent<BoxCollider>();
    EXPECT_EQ(wall->size, Vec3(4, 2, 1));
    // Wall stands at y = 0 with its centre offset by 1, so its bounds are centred at y = 1.
    EXPECT_NEAR(wall->Bounds().center.y, 1.0f, 1e-5f);
    EXPECT_TRUE(scene.Find("/Food")->GetComponent<SphereCollider>()->IsTrigger());
    auto* person = scene.Find("/Person")->GetComponent<CapsuleCollider>();
    EXPECT_NEAR(person->Bounds().Size().y, 1.8f, 1e-5f);
    auto* player = scene.Find("/Player")->GetComponent<CharacterController>();
    EXPECT_FLOAT_EQ(player->slopeLimit, 30.0f);
    // The capsule's centre is at 0.8 and half its height is 0.8, which puts its lowest point at
    // the object's origin.
    EXPECT_NEAR(player->Bounds().Min().y, 0.0f, 1e-5f);
    auto* crate = scene.Find("/Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(crate->mass, 4.0f);
    EXPECT_TRUE(crate->IsKinematic());
    EXPECT_FALSE(crate->useGravity);
    RaycastHit hit;
    // The ray starts inside Player's capsule, which spans y 0 to 1.6, yet the hit expected is Wall
    // beyond it.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object, scene.Find("/Wall"));
}

TEST(PhysicsComponents, AWrongValueNamesTheField) {
    RegisterPhysicsComponents(ComponentRegistry::Instance());
    PhysicsScene s;
    try {
        Load(s, R"({"objects": [{"name": "Wall", "components": [{"type": "BoxCollider", "size": [4, 2]}]}]})");
        FAIL() << "loaded a two-number size";
    } catch (const ContentError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Physics.json:1:"), std::string::npos) << message;
        EXPECT_NE(message.find("[x, y, z]"), std::string::npos) << message;
    }
}
