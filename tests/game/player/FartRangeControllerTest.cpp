/*
 * Tests how a range controller on the player drives the radius and visibility of an arc mesh on a
 * child object. The fixture links the two through the dinamicArcMesh pointer, and SetLevel, Show
 * and Hide act on the cone through it. SetLevel changes the arc's radius value at once, but the
 * mesh vertices follow only at the next frame, so a check of the drawn shape needs world.Frame()
 * first.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/FartRangeController.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::Puffgrove::DinamicArcMesh;
using Brindle::Puffgrove::FartRangeController;

namespace {

class FartRangeTest : public ::testing::Test {
protected:
    FartRangeTest() {
        world.runtime.AddSystem(&physics);
        SceneObject& player = world.Create("Player");
        SceneObject& cone = world.Create("Range", &player.GetTransform());
        cone.AddComponent<MeshFilter>();
        cone.AddComponent<MeshRenderer>();
        arc = &cone.AddComponent<DinamicArcMesh>();
        range = &player.AddComponent<FartRangeController>();
        range->dinamicArcMesh = arc;
    }
    // Distance from the cone's centre to its first rim point, as drawn.
    float DrawnRadius() const {
        const auto& v = arc->GetMesh()->Vertices();
        return (v[1] - v[0]).Length();
    }

    // Declared before the world, so it is destroyed after the runtime that holds its address.
    PhysicsSystem physics;
    testing_support::TestWorld world;
    DinamicArcMesh* arc = nullptr;
    FartRangeController* range = nullptr;
};

}  // namespace

TEST_F(FartRangeTest, TheRadiusFollowsTheFirstRowOfTheLevelAndStaysWithoutOne) {
    range->ranges = {{1, 1.0f}, {3, 2.0f}, {3, 9.0f}};
    struct Step { int level; float radius; };
    // Level 3 has two rows and the first wins, giving 2. Level 2 has no row, so 2 stays, and -1
    // likewise keeps the 1 set by level 1.
    for (Step s : {Step{3, 2.0f}, Step{2, 2.0f}, Step{1, 1.0f}, Step{-1, 1.0f}, Step{3, 2.0f}}) {
        range->SetLevel(s.level);
        EXPECT_FLOAT_EQ(arc->Radius(), s.radius) << "level " << s.level;
    }
}

TEST_F(FartRangeTest, ADynamicConeDrawsTheNewRadiusAfterTheNextFrame) {
    range->ranges = {{2, 1.5f}};
    world.Frame();
    EXPECT_NEAR(DrawnRadius(), 2.5f, 1e-4f);
    range->SetLevel(2);
    // No frame has run since SetLevel, so the vertices still show the starting radius of 2.5.
    EXPECT_NEAR(DrawnRadius(), 2.5f, 1e-4f);
    world.Frame();
    EXPECT_NEAR(DrawnRadius(), 1.5f, 1e-4f);
}

TEST_F(FartRangeTest, ShowingAndHidingSwitchTheConesObject) {
    range->Hide();
    EXPECT_FALSE(arc->Object().ActiveSelf());
    EXPECT_TRUE(range->Object().ActiveSelf()) << "the player stays";
    range->Show();
    EXPECT_TRUE(arc->Object().ActiveSelf());

    range->dinamicArcMesh = nullptr;
    range->Hide();
    range->SetLevel(1);
    EXPECT_TRUE(arc->Object().ActiveSelf()) << "without a cone nothing happens";
}
