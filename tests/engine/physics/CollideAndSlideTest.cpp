/*
 * Tests character movement at the level of the physics world, without components. MoveCharacter
 * sweeps the capsule, stops or slides it at obstacles, and returns the displacement with flags for
 * what it touched, while MoveContacts lists the colliders met by the latest move. Most tests
 * repeat small steps until the character rests against something, then examine one further move.
 */
#include "engine/physics/CollideAndSlide.h"

#include "tests/engine/physics/BareWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using physics_test::BareWorld;

namespace {

// A character of radius 0.5 at the origin and a wall whose near face is the plane x = 2.
class WallWorld : public ::testing::Test {
protected:
    // The wall fills x from 2 to 3 and is long in z, so slides do not run off its end.
    void SetUp() override {
        wall = t.Box({2.5f, 0, 0}, {1, 4, 20});
        character = t.Character({0, 0, 0});
    }
    Vec3 Position() const { return character->WorldCenter(); }

    BareWorld t;
    PhysicsCollider* wall = nullptr;
    PhysicsCollider* character = nullptr;
};

constexpr float kStop = 2.0f - 0.5f;  // centre x when the capsule touches the wall

}  // namespace

TEST_F(WallWorld, WalkingIntoAWallStopsAtIt) {
    for (int i = 0; i < 50; ++i) t.world.MoveCharacter(character, {0.2f, 0, 0});
    EXPECT_LE(Position().x, kStop);
    EXPECT_GT(Position().x, kStop - 2 * CollideAndSlide::kSkin);
    EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
    // The loop asked for 10 units in all and left the character at the wall, so this extra move
    // shows the resting state: hardly any displacement, but still a contact.
    CharacterMoveResult r = t.world.MoveCharacter(character, {0.2f, 0, 0});
    EXPECT_LT(r.displacement.Length(), 1e-3f);
    EXPECT_TRUE(r.sides);
    EXPECT_FALSE(r.grounded);
    ASSERT_EQ(t.world.MoveContacts().size(), 1u);
    const ControllerContact& c = t.world.MoveContacts()[0];
    EXPECT_EQ(c.collider, wall);
    EXPECT_NEAR(c.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(c.point.x, 2.0f, 1e-2f);
    // The contact carries the direction that was asked for, not what is left after the wall has
    // taken its part.
    EXPECT_EQ(c.moveDirection, Vec3(1, 0, 0));
}

TEST_F(WallWorld, WalkingAtAnAngleSlidesAlongTheWall) {
    Vec3 step = Vec3(1, 0, 1).Normalized() * 0.2f;
    for (int i = 0; i < 20; ++i) t.world.MoveCharacter(character, step);
    float zBefore = Position().z;
    CharacterMoveResult r = t.world.MoveCharacter(character, step);
    EXPECT_LE(Position().x, kStop);
    EXPECT_GT(Position().x, kStop - 2 * CollideAndSlide::kSkin);
    // Against the wall only the part of the step along it remains.
    EXPECT_NEAR(r.displacement.z, step.z, 1e-3f);
    EXPECT_NEAR(Position().z - zBefore, step.z, 1e-3f);
    EXPECT_EQ(t.world.MoveContacts().size(), 1u);
}

TEST_F(WallWorld, FastMovesDoNotTunnel) {
    PhysicsCollider* thin = t.Box({1, 0, 5}, {0.05f, 4, 2});
    t.MoveTo(character, {0, 0, 5});
    for (int i = 0; i < 100; ++i) t.world.MoveCharacter(character, {10 * 0.02f, 0, 0});
    // The near face at 0.975 less the radius of 0.5 gives 0.475.
    EXPECT_LT(Position().x, 1.0f - 0.025f - 0.5f + 1e-4f);
    // Back to the start, so that the single move of 50 has to cross the whole way to the wall in
    // one sweep.
    t.MoveTo(character, {0, 0, 5});
    t.world.MoveCharacter(character, {50, 0, 0});
    EXPECT_LT(Position().x, 1.0f - 0.025f - 0.5f + 1e-4f) << "one huge move";
    ASSERT_EQ(t.world.MoveContacts().size(), 1u);
    EXPECT_EQ(t.world.MoveContacts()[0].collider, thin);
}

TEST_F(WallWorld, ACornerStopsTheCharacter) {
    t.Box({0, 0, 2.5f}, {10, 4, 1});  // second wall, near face z = 2
    Vec3 step = Vec3(1, 0, 1).Normalized() * 0.2f;
    for (int i = 0; i < 40; ++i) t.world.MoveCharacter(character, step);
    EXPECT_LE(Position().x, kStop);
    EXPECT_LE(Position().z, kStop);
    // The margin is wider than at a single wall, since both surfaces limit the last steps.
    EXPECT_GT(Position().x, kStop - 0.05f);
    EXPECT_GT(Position().z, kStop - 0.05f);
    t.world.MoveCharacter(character, step);
    EXPECT_EQ(t.world.MoveContacts().size(), 2u) << "both walls touched, each reported once";
}

TEST_F(WallWorld, WhatDoesNotBlock) {
    t.Box({-2.5f, 0, 0}, {1, 4, 20}, Quat::Identity(), 0, true);  // trigger
    t.Box({0, 0, -2.5f}, {20, 4, 1}, Quat::Identity(), 4);        // a layer the character ignores
    // The character is on layer 0, the default of the helper that made it, so this pair is the one
    // that matters.
    t.world.IgnoreLayerCollision(0, 4);
    t.world.MoveCharacter(character, {-5, 0, 0});
    // Full distance through the trigger at x from -3 to -2. The second move does the same through
    // the ignored wall at z from -3 to -2.
    EXPECT_NEAR(Position().x, -5.0f, 1e-4f);
    t.world.MoveCharacter(character, {0, 0, -5});
    EXPECT_NEAR(Position().z, -5.0f, 1e-4f);
    EXPECT_TRUE(t.world.MoveContacts().empty());
}

TEST_F(WallWorld, LandingOnAFloorGrounds) {
    t.Box({0, -2, 0}, {20, 1, 20});  // top at y = -1.5
    CharacterMoveResult r = t.world.MoveCharacter(character, {0, -2, 0});
    EXPECT_TRUE(r.grounded);
    // The capsule is 2 high, so its centre rests 1 above the floor's top, at y = -0.5.
    EXPECT_NEAR(Position().y, -1.5f + 1.0f, 2 * CollideAndSlide::kSkin);
    r = t.world.MoveCharacter(character, {0.5f, 0, 0});
    EXPECT_FALSE(r.grounded) << "walking level never touches the floor";
    EXPECT_NEAR(r.displacement.x, 0.5f, 1e-4f);
}

TEST_F(WallWorld, TheCharacterIsSeenByQueriesAndTriggers) {
    PhysicsCollider* pad = t.Box({0, 0, 5}, {2, 2, 2}, Quat::Identity(), 0, true);
    t.world.Step(0.02f);
    // The pad spans z from 4 to 6 and the character is still at 0, so the first step must report
    // nothing.
    EXPECT_TRUE(t.world.Events().empty());
    t.world.MoveCharacter(character, {0, 0, 4});
    RaycastHit hit;
    ASSERT_TRUE(t.world.Raycast({-5, 0, 4}, {1, 0, 0}, 10, kAllLayers, hit));
    EXPECT_EQ(hit.physicsCollider, character);
    // The raycast above finds the moved character at once, but the trigger event is read only
    // after a step.
    t.world.Step(0.02f);
    ASSERT_EQ(t.world.Events().size(), 1u);
    EXPECT_EQ(t.world.Events()[0].type, ContactEventType::TRIGGER_ENTER);
    EXPECT_EQ(t.world.Events()[0].a, character);
    EXPECT_EQ(t.world.Events()[0].b, pad);
}
