// A runner player dying on bad objects, by trigger and by collision, on a real physics world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/GameStateManager.h"
#include "framework/movement/AnimatorController.h"
#include "framework/movement/GenericPlayer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Brindle;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;

// Counts the deaths and then hands over to the base class, which does the actual dying. The count
// shows how often a touch led to Die, even when the game state no longer changes.
class Runner : public GenericPlayer {
public:
    void Die() override {
        ++deaths;
        GenericPlayer::Die();
    }
    int deaths = 0;
};

class Mortal : public ::testing::Test {
protected:
    void SetUp() override {
        world.runtime.AddSystem(&physics);
        states = &world.Spawn<GameStateManager>("GameState");
        // Each notification is kept, so a second GAME_OVER would show up as a second entry.
        states->onChangeGameState.AddListener([this](GameState s) { changes.push_back(s); });
        SceneObject& o = world.Create("Player");
        o.AddComponent<CharacterController>();
        animator = &o.AddComponent<Animator>();
        auto& controller = o.AddComponent<AnimatorController>();
        controller.animator = animator;
        player = &o.AddComponent<Runner>();
        player->animatorController = &controller;
        player->OnDie.Add(this, [this] { ++dieEvents; });
    }
    // The handler captures the fixture, so it is taken off while the player still exists; the
    // world is destroyed only after this.
    void TearDown() override { player->OnDie.RemoveAll(this); }

    // A box overlapping the player: a trigger, or a solid kinematic body (a collision).
    SceneObject& Box(const std::string& tag, bool trigger, Vec3 at = {0, 0, 0}) {
        SceneObject& box = world.Create(tag + (trigger ? " trigger" : " body"));
        box.SetTag(tag);
        box.GetTransform().SetPosition(at);
        auto& collider = box.AddComponent<BoxCollider>();
        collider.isTrigger = trigger;
        // Being kinematic, the solid box is not pushed away by the contact and stays where the
        // test put it.
        if (!trigger) box.AddComponent<Rigidbody>().isKinematic = true;
        return box;
    }
    // The box keeps overlapping the player for several frames, so a count of one also proves that
    // only the start of a touch kills, not each step of it.
    void ExpectOneDeath() {
        EXPECT_EQ(player->deaths, 1);
        EXPECT_EQ(animator->CurrentStateName(), "Fall");
        EXPECT_EQ(states->GameState(), GameState::GAME_OVER);
        EXPECT_EQ(changes, std::vector<GameState>{GameState::GAME_OVER});
        EXPECT_EQ(dieEvents, 1);
    }
    void Steps(int n) {
        // The boxes were placed through their transforms, so physics has to take over those
        // positions before the first step.
        Physics::SyncTransforms();
        world.RunFrames(n, kStep);
    }

    PhysicsSystem physics;  // outlives the runtime
    TestWorld world;
    GameStateManager* states = nullptr;
    Animator* animator = nullptr;
    Runner* player = nullptr;
    std::vector<GameState> changes;
    int dieEvents = 0;
};

}  // namespace

TEST_F(Mortal, ABadObjectEnteringAsATriggerFellsThePlayerAndEndsTheGameOnce) {
    Box("BadObject", true);
    Steps(3);
    ExpectOneDeath();
}

TEST_F(Mortal, ABadObjectCollidingFellsThePlayerAndEndsTheGameOnce) {
    Box("BadObject", false);
    Steps(3);
    ExpectOneDeath();
}

TEST_F(Mortal, OtherTagsAreHarmless) {
    Box("Untagged", true);
    Box("Player", false);
    // Differs from the deadly tag in its capitals alone.
    Box("badobject", true);  // tags compare exactly
    Steps(5);
    EXPECT_EQ(player->deaths, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(animator->CurrentStateName(), "");
}

TEST_F(Mortal, ASecondBadTouchDiesAgainButTheGameEndsOnce) {
    std::vector<std::string> order;
    states->onChangeGameState.AddListener([&](GameState) { order.push_back("state"); });
    // Uses the address of the local list as its key, so this handler can be removed without
    // touching the fixture's own.
    player->OnDie.Add(&order, [&] { order.push_back("OnDie"); });
    Box("BadObject", true);
    // Half a unit away the second box still overlaps the player, so both boxes touch it, one as a
    // trigger and one as a body.
    Box("BadObject", false, {0, 0, 0.5f});
    Steps(3);
    EXPECT_EQ(player->deaths, 2);
    EXPECT_EQ(changes, std::vector<GameState>{GameState::GAME_OVER});
    // The first death changes the state before it raises OnDie. By the second the state is
    // GAME_OVER already, so OnDie is all that follows.
    EXPECT_EQ(order, (std::vector<std::string>{"state", "OnDie", "OnDie"}));
    // The player outlives this function, so the handler has to go before the list it refers to.
    player->OnDie.RemoveAll(&order);
}

TEST_F(Mortal, DiesWithoutAnAnimatorOrAStateManager) {
    player->animatorController = nullptr;
    // ExpectOneDeath cannot be used from here on, because it reads the state manager that is
    // destroyed here.
    world.GetScene().Destroy(states->Object());
    // Called directly, without physics: OnDie must still be raised when there is nothing to
    // animate and no state to change.
    player->Die();
    EXPECT_EQ(dieEvents, 1);
    EXPECT_EQ(animator->CurrentStateName(), "");
}
