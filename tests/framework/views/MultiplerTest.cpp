// Multiplier gates on a real physics world: a player collider runs through trigger volumes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/ScoreManager.h"
#include "framework/services/ScoreService.h"
#include "framework/views/Multipler.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Brindle;
using Brindle::StackDraw::Multipler;
using testing_support::TestWorld;

namespace {

constexpr double kStep = 0.02;

// The runner starts at z -10, before the gates at 0, 10 and 20, and is set down in them one after
// another. What a gate did is read from the score manager's multiplier and from the list of state
// changes, which keeps their order.
class Gates : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStore::Open({});
        world.runtime.AddSystem(&physics);
        states = &world.Spawn<GameStateManager>("GameState");
        states->onChangeGameState.AddListener([this](GameState s) { changes.push_back(s); });
        score = &world.Spawn<ScoreManager>("Score");
        runner = &world.Create("Runner");
        runner->SetTag("Player");
        runner->GetTransform().SetPosition({0, 0, -10});
        runner->AddComponent<BoxCollider>();
        world.Frame(kStep);
    }
    void TearDown() override { KeyValueStore::Open({}); }

    // The multiplier, the win flag and the label are assigned after the component is added but
    // before the next frame. The label test runs that frame before it reads the text.
    Multipler& Gate(int multiplier, float z, bool win = false) {
        SceneObject& o = world.Create("Gate " + std::to_string(multiplier));
        o.GetTransform().SetPosition({0, 0, z});
        o.AddComponent<BoxCollider>().isTrigger = true;
        auto& gate = o.AddComponent<Multipler>();
        gate.multipler = multiplier;
        gate.winOnTouch = win;
        gate.multiplierText = &o.AddComponent<TextMesh>();
        return gate;
    }
    // Moves `who` to `z` and lets a physics step notice.
    void RunTo(SceneObject& who, float z) {
        who.GetTransform().SetPosition({0, 0, z});
        // The transform was written directly, so the physics world is told of it before the step;
        // otherwise the step could still work with the old place.
        Physics::SyncTransforms();
        world.Frame(kStep);
    }

    // Members are destroyed in reverse order, so standing above world keeps this system alive
    // while the runtime that was given its address shuts down.
    PhysicsSystem physics;  // outlives the runtime
    TestWorld world;
    GameStateManager* states = nullptr;
    ScoreManager* score = nullptr;
    SceneObject* runner = nullptr;
    std::vector<GameState> changes;
};

}  // namespace

TEST_F(Gates, LabelsReadTheirMultiplier) {
    Multipler& three = Gate(3, 0);
    Multipler& none = Gate(0, 10);
    Multipler& minus = Gate(-2, 20);
    world.Frame(kStep);
    EXPECT_EQ(three.multiplierText->Text(), "3x");
    EXPECT_EQ(none.multiplierText->Text(), "0x");
    EXPECT_EQ(minus.multiplierText->Text(), "-2x");
}

TEST_F(Gates, TheLastGateThePlayerEntersSetsTheMultiplierUnclamped) {
    Gate(5, 0);
    Gate(2, 10);
    Gate(-1, 20);
    RunTo(*runner, 0);
    EXPECT_EQ(score->multipler, 5);
    RunTo(*runner, 10);
    EXPECT_EQ(score->multipler, 2);
    RunTo(*runner, 5);  // between gates: leaving one changes nothing
    EXPECT_EQ(score->multipler, 2);
    RunTo(*runner, 20);
    EXPECT_EQ(score->multipler, -1);
    // The field keeps the raw -1 from the gate, while the Multipler() call answers with 1.
    EXPECT_EQ(score->Multipler(), 1);
    // None of these gates has winOnTouch set, so passing them leaves the game state alone.
    EXPECT_TRUE(changes.empty());
}

TEST_F(Gates, OnlyThePlayerCounts) {
    // The gate is a winning one, so a crate wrongly taken for the player would show in both the
    // multiplier and the game state.
    Gate(4, 0, true);
    SceneObject& crate = world.Create("Crate");
    crate.SetTag("Untagged");
    crate.AddComponent<BoxCollider>();
    crate.GetTransform().SetPosition({0, 0, -5});
    RunTo(crate, 0);
    // 0 is the value before any gate has been entered.
    EXPECT_EQ(score->multipler, 0);
    EXPECT_EQ(states->GameState(), GameState::LOADING);
}

// The winning gate must set its multiplier before it changes the state. The score is then worked
// out as 40 * 3 = 120; in the other order the 2 from the first gate would still count and give 80.
TEST_F(Gates, AWinningGateEndsTheRunScoredWithItsMultiplier) {
    Gate(2, 0);
    Gate(3, 10, true);
    Gate(6, 20, true);
    states->SetState(GameState::PLAYING);
    score->Add(40);
    RunTo(*runner, 0);
    EXPECT_EQ(states->GameState(), GameState::PLAYING);
    RunTo(*runner, 10);
    EXPECT_EQ(states->GameState(), GameState::WIN);
    EXPECT_EQ(ServiceContainer::Instance().GetSingle<ScoreService>().Score(), 120);

    // This gate would win too, but the state is already WIN, so no second change is reported. The
    // final score stays at 120 instead of becoming 40 * 6 = 240.
    RunTo(*runner, 20);
    EXPECT_EQ(score->multipler, 6) << "a later gate still sets the multiplier";
    EXPECT_EQ(changes, (std::vector<GameState>{GameState::PLAYING, GameState::WIN})) << "but wins only once";
    EXPECT_EQ(ServiceContainer::Instance().GetSingle<ScoreService>().Score(), 120);
}
